// The case file's text: what a case becomes on disk and what comes back, and every kind of
// file that must be refused whole rather than half read.

#include "engine/CaseTexts.h"
#include "report/CaseReport.h"
#include "store/CaseFile.h"
#include "store/CaseFileStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>

// Checks that a case survives the trip through its file text unchanged, and that bytes which are
// not an exact case are turned away with a reason and a blank record. Rows start from a full
// sample case: its record is encoded, its JSON is altered as a parsed object or as raw bytes, and
// the decoder's outcome, reason and record are compared. Qt Test fills the rows in each "_data"
// slot and then runs the slot of the same name once per row. The metatype declarations let records
// and outcomes travel in those rows. One test goes through a real file on disk, and another reads
// the documentation's example.
Q_DECLARE_METATYPE(quendral::CaseRecord)
Q_DECLARE_METATYPE(quendral::DecodedCaseFile::Outcome)

using namespace quendral;

namespace {

// A case that uses every part of the format: texts beyond Latin-1, line breaks, quotes and
// backslashes, a tick in every kind of indication.
CaseRecord FullCase() {
    CaseRecord record;
    record.caseNumber = "2026/117";
    record.patientName = "Łukasz Żółć-O'Brien";
    record.age = "34";
    record.height = "1,82 m";
    record.weight = "78 kg";
    record.address = "Ulica Długa 5\r\n80-831 Gdańsk";
    record.homePhone = "+48 58 555 01 23 ext. 4";
    record.email = "lukasz@example.org";
    record.analyzedBy = "Dr. Ἀσκληπιός \"Asklepios\"";
    record.prescription = "Sulphur 30C, one dose\r\n\r\nReview in 4 weeks \\ 2027-01-13\t✓";
    record.date = {2026, 12, 16};
    // Every third index is ticked, starting with 0, so ticked and unticked entries alternate all
    // through the table and a shift by one place on reading would show.
    for (std::size_t i = 0; i < record.ticks.size(); i += 3)
        record.ticks[i] = true;
    record.analysisDone = true;
    record.symptomsSelected = "44";
    record.analysisResult = "Sulphur 30C\r\nCalcarea Carb 200C\r\n";
    record.psoraScore = "9";
    record.syphilisScore = "12";
    record.sycosisScore = "14";
    record.tubercularScore = "7";
    record.glossary = "BILIOUS: prone to bile\r\nGOUTY: ...";
    return record;
}

// Drops the reason for a failure: a record the encoder refuses comes back as an empty array. Tests
// that need the reason call EncodeCaseFile themselves.
QByteArray Encoded(const CaseRecord& record) {
    QString problem;
    return EncodeCaseFile(record, &problem);
}

// The JSON of a good case with one change made to it.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit) {
    // The change is made on the parsed object and written out again, so the result is well-formed
    // JSON whatever the edit does. Refusals of these files therefore come from the checks on
    // content; broken syntax has to be made by replacing bytes, as
    // textThatIsNotStrictJsonIsRefused_data does.
    QJsonObject root = QJsonDocument::fromJson(Encoded(FullCase())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Sets one entry inside a section, or takes it out when the value is QJsonValue::Undefined, which
// is how the row for a missing particular is made.
void SetIn(QJsonObject& root, const QString& section, const QString& key, const QJsonValue& value) {
    QJsonObject inner = root.value(section).toObject();
    if (value.isUndefined())
        inner.remove(key);
    else
        inner.insert(key, value);
    // toObject() returned a copy, so the changed section has to be put back; without this the root
    // would stay as it was.
    root.insert(section, inner);
}

} // namespace

// Each slot builds its own records and bytes, and no state is kept in the class, so the tests can
// run alone or in any order.
class CaseFileFormatTest : public QObject {
    Q_OBJECT

private slots:
    // The rows cover both ends of each range the format has: blank and full, shortest and longest
    // text, earliest and latest date. Each must encode, so a row the encoder refuses fails the
    // test before anything is decoded.
    void everyCaseComesBackAsItWasSaved_data() {
        QTest::addColumn<CaseRecord>("record");
        CaseRecord blank;
        blank.date = {2027, 2, 28};
        QTest::newRow("blank sheet") << blank;
        QTest::newRow("full, analysed") << FullCase();
        CaseRecord ticked = FullCase();
        ticked.ticks.fill(true);
        // Ticks with no result are a state of their own: the flag and the result texts must come
        // back as not analysed even though every indication is set.
        ticked.analysisDone = false;
        ticked.symptomsSelected.clear();
        ticked.analysisResult.clear();
        QTest::newRow("every tick, before ANALYZE") << ticked;
        CaseRecord warned = blank;
        warned.analysisDone = true; // ANALYZE with nothing ticked still counts as analysed
        warned.analysisResult = "You must select at least one symptom";
        QTest::newRow("analysed with nothing ticked") << warned;
        CaseRecord longest = blank;
        // Exactly 100000 characters, the most a text may have. The tests of refusals use one more,
        // 100001, so the limit is pinned from both sides.
        longest.prescription = std::string(kMaxCaseTextLength, 'x');
        QTest::newRow("longest text a case may hold") << longest;
        // Every text at its limit, once of letters from all over Unicode and once of control
        // characters, which the file holds as six-byte escapes: both within the file's limit.
        CaseRecord full = FullCase();
        CaseRecord controls = FullCase();
        const QString letters = QStringLiteral("aé€😀\r\n");
        QString mixed;
        // One round of the pattern is seven UTF-16 units, the emoji taking two, but twelve bytes
        // of UTF-8. The finished text is thus some 171,000 bytes long and still has to be
        // accepted, which a limit of 100000 counted in bytes would not allow.
        while (mixed.size() < kMaxCaseTextLength)
            mixed += letters;
        mixed.truncate(kMaxCaseTextLength - 1); // not half of the last character
        // Built by length because the text holds NUL: the loop below writes the values 0 to 31
        // over and over, and a string made from a plain char pointer would end at the first one.
        std::string control(static_cast<std::size_t>(kMaxCaseTextLength), '\0');
        for (std::size_t i = 0; i < control.size(); ++i)
            control[i] = static_cast<char>(i % 32);
        // Goes by the table's member pointers rather than by field names, so a text added to the
        // table is tested at its limit without a change here.
        for (const CaseTextEntry& text : kCaseTexts) {
            full.*text.member = mixed.toStdString();
            controls.*text.member = control;
        }
        QTest::newRow("every text at its limit") << full;
        QTest::newRow("every text control characters") << controls;
        // A text editor's byte-order mark is no part of a case, but the same character inside
        // a text is the user's.
        CaseRecord marked = FullCase();
        // The three bytes are U+FEFF in UTF-8. The decoder may drop them at the very start of a
        // file, but here they stand inside quotes; in the prescription they are the whole text,
        // which must not come back empty.
        marked.patientName = "\xEF\xBB\xBFJane";
        marked.prescription = "\xEF\xBB\xBF";
        QTest::newRow("leading U+FEFF in a text") << marked;
        CaseRecord first = blank;
        first.date = kEarliestCaseDate;
        QTest::newRow("first date the sheet shows") << first;
        CaseRecord last = blank;
        last.date = kLatestCaseDate;
        QTest::newRow("last date the sheet shows") << last;
    }
    void everyCaseComesBackAsItWasSaved() {
        QFETCH(CaseRecord, record);
        QString problem;
        const QByteArray bytes = EncodeCaseFile(record, &problem);
        // The encoder reports failure by returning no bytes. Checked first so that a refusal shows
        // its own reason, rather than turning up below as a wrong outcome.
        QVERIFY2(!bytes.isEmpty(), qPrintable(problem));
        const DecodedCaseFile decoded = DecodeCaseFile(bytes);
        QCOMPARE(decoded.outcome, DecodedCaseFile::Outcome::Case);
        QVERIFY(decoded.record == record);
        // Saving what was opened gives the very same bytes: a file under version control
        // shows no change where the case has none.
        QCOMPARE(Encoded(decoded.record), bytes);
    }

    // Each text of the case's table, and it alone, goes out under its key in its part of the
    // file and comes back into its own member: a text added to the case is kept by the file
    // as soon as the table has its row.
    void everyTextOfTheTableIsKeptUnderItsKey() {
        for (const CaseTextEntry& text : kCaseTexts) {
            // Built from pointer and length, since a string view need not end in a NUL.
            const QString key =
                QString::fromLatin1(text.fileKey.data(), qsizetype(text.fileKey.size()));
            CaseRecord record;
            record.date = {2026, 12, 18};
            // The value contains its own key, for example "only age" under "age", so two texts
            // swapped on the way out or in cannot pass for each other.
            record.*text.member = "only " + std::string(text.fileKey);
            const QByteArray bytes = Encoded(record);
            const QJsonObject root = QJsonDocument::fromJson(bytes).object();
            const QString section = text.section == CaseSection::Particulars
                                        ? QStringLiteral("particulars")
                                        : QStringLiteral("result");
            // Looks into the JSON itself. The round trip alone would also pass if writer and
            // reader agreed on a wrong key or section.
            QCOMPARE(root.value(section).toObject().value(key).toString(),
                     QStringLiteral("only ") + key);
            const DecodedCaseFile decoded = DecodeCaseFile(bytes);
            QCOMPARE(decoded.outcome, DecodedCaseFile::Outcome::Case);
            // Compares the whole record, so a text that also leaked into a second member fails
            // here even though its own member is right.
            QVERIFY2(decoded.record == record, qPrintable(key));
        }
    }

    // A case printed from its file is the case printed from the sheet it was saved from: the
    // report is laid out from the case alone, whichever way it arrives.
    void reportOfAReopenedCaseIsTheSame_data() {
        QTest::addColumn<CaseRecord>("record");
        CaseRecord blank;
        blank.date = {2026, 12, 18};
        QTest::newRow("blank") << blank;
        QTest::newRow("full, analysed") << FullCase();
        CaseRecord longPrescription = FullCase();
        longPrescription.prescription.clear();
        // At the surface's line height of 100, these 120 lines need 12000 units against a
        // printable height of 6300, so the comparison also covers text that runs past one page.
        for (int line = 0; line < 120; ++line)
            longPrescription.prescription += "Sulphur 30C, one dose at night, then wait.\r\n";
        QTest::newRow("long prescription") << longPrescription;
        CaseRecord notAnalysed = FullCase();
        notAnalysed.analysisDone = false;
        notAnalysed.symptomsSelected.clear();
        notAnalysed.analysisResult.clear();
        QTest::newRow("not analysed") << notAnalysed;
        CaseRecord warned = blank;
        warned.analysisDone = true;
        // The sheet's own score of "0" has to return as that text and not as an empty one, because
        // the two would print differently.
        warned.symptomsSelected = "0";
        warned.analysisResult = "You must select at least one symptom";
        QTest::newRow("analysed with the warning") << warned;
    }
    void reportOfAReopenedCaseIsTheSame() {
        QFETCH(CaseRecord, record);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("jones.doc"));
        // Goes through the store and a real file, not only the encoder, so saving and loading on
        // disk are part of what must leave the report unchanged. The temporary folder goes when
        // the test ends.
        CaseFileStore store;
        const StoreResult saved = store.Save(path, record);
        QVERIFY2(saved, qPrintable(saved.reason));
        const LoadedCase reopened = store.Load(path);
        QCOMPARE(reopened.outcome, LoadedCase::Outcome::Case);

        // Every character as wide as the next, on a page of Letter's printable size.
        struct EvenSurface : TextSurface {
            void TextOut(int, int, std::string_view) override {}
            // Widths follow from the number of bytes alone, so "Sulphur" measures 7 times 40, or
            // 280. With no font or printer involved, line and page breaks are the same on every
            // machine.
            int TextWidth(std::string_view text) const override {
                return 40 * static_cast<int>(text.size());
            }
            int PrintableWidth() const override { return kLayoutWidth; }
            int PrintableHeight() const override { return 6300; }
            int LineHeight() const override { return 100; }
        } surface;
        // Surface, file name and header are the same for both calls, which leaves the record as
        // the one thing that could make the pages differ.
        const auto pages = [&](const CaseRecord& kase) {
            return LayOutCaseReport(surface, {.record = kase, .fileName = "jones.doc"}, "header");
        };
        const std::vector<ReportPage> fromSheet = pages(record);
        // Two empty lists would compare equal, so a layout that produced nothing has to fail here
        // first.
        QVERIFY(!fromSheet.empty());
        QVERIFY(pages(reopened.record) == fromSheet);
    }

    // Every case file starts with the same bytes (the desktop tells a case from a word
    // processor's ".doc" by them), is text a person can read, and names each tick by its
    // label rather than by anything that a later version might renumber.
    void fileIsReadableTextThatNamesTicksByLabel() {
        CaseRecord record;
        // The index functions turn the number of a symptom or type into its place in the ticks.
        // Symptom 3 must then appear as "3. Allergies" and type 4 as "CHOLERIC", which ties
        // number, place and label together.
        record.ticks[static_cast<std::size_t>(SymptomIndex(3))] = true;
        record.ticks[static_cast<std::size_t>(SymptomIndex(112))] = true;
        record.ticks[static_cast<std::size_t>(ConstitutionTypeIndex(4))] = true;
        const QByteArray bytes = Encoded(record);
        QVERIFY2(bytes.startsWith(kCaseFileStart), bytes.left(60).constData());
        QVERIFY(bytes.contains("\"version\": 1"));
        const QJsonObject indications =
            QJsonDocument::fromJson(bytes).object().value("indications").toObject();
        // Compares complete arrays, so an extra tick or another order fails as well as a missing
        // label.
        QCOMPARE(indications.value("symptoms").toArray(),
                 (QJsonArray{"3. Allergies", "112. Worse while standing"}));
        QCOMPARE(indications.value("constitution types").toArray(), QJsonArray{"CHOLERIC"});
        QVERIFY(!bytes.contains("1002")); // the control id of "3. Allergies"
    }

    // A file of no bytes has an outcome of its own, apart from Foreign and Refused, so a caller
    // can tell it from a file that is damaged or belongs to another program.
    void zeroBytesAreAnEarlierVersionsFile() {
        QCOMPARE(DecodeCaseFile(QByteArray()).outcome, DecodedCaseFile::Outcome::Empty);
    }

    // Foreign is for bytes that do not present themselves as a case at all; Refused is for those
    // that do but cannot be accepted. The Foreign rows have an empty reason, which any text
    // contains, so for them just the outcome and the blank record are tested.
    void filesThatAreNoCaseAreRefusedWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DecodedCaseFile::Outcome>("outcome");
        QTest::addColumn<QString>("reason");
        using O = DecodedCaseFile::Outcome;
        const QByteArray good = Encoded(FullCase());
        // clang-format off
        QTest::newRow("word processor document")
            << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') << O::Foreign << "";
        QTest::newRow("plain text")        << QByteArray("Dear Dr. Smith,\n") << O::Foreign << "";
        QTest::newRow("other JSON")        << QByteArray("{\"format\": \"something else\"}") << O::Foreign << "";
        // Half a file still begins like a case, so it must be called damaged and not foreign.
        QTest::newRow("cut short")         << good.left(good.size() / 2) << O::Refused << "damaged or cut short";
        // The text ends in a closing brace and a line break. Taking off the line break alone would
        // leave complete JSON, so two bytes have to go for the brace to be missing.
        QTest::newRow("one byte missing")  << good.chopped(2) << O::Refused << "damaged or cut short";
        // The bytes FF and FE occur nowhere in valid UTF-8. They land in the middle of the
        // address, well past the start by which the file is recognised.
        QTest::newRow("not UTF-8")         << QByteArray(good).replace("Gda", "G\xff\xfe") << O::Refused << "damaged";
        QTest::newRow("newer version")     << Edited([](QJsonObject& r) { r.insert("version", 2); })
                                           << O::Refused << "newer version of Quendral (case file version 2";
        QTest::newRow("version as text")   << Edited([](QJsonObject& r) { r.insert("version", "1"); })
                                           << O::Refused << "no version number";
        QTest::newRow("no version")        << Edited([](QJsonObject& r) { r.remove("version"); })
                                           << O::Refused << "no version number";
        QTest::newRow("unknown symptom")   << Edited([](QJsonObject& r) { SetIn(r, "indications", "symptoms", QJsonArray{"113. Hiccups"}); })
                                           << O::Refused << "indication this version does not know (\"113. Hiccups\")";
        // The number 3 does exist, but a label must match in full; the decoder does not fall back
        // on the number when the words differ.
        QTest::newRow("renamed symptom")   << Edited([](QJsonObject& r) { SetIn(r, "indications", "symptoms", QJsonArray{"3. Allergy"}); })
                                           << O::Refused << "(\"3. Allergy\")";
        // "3. Allergies" is a good label in the wrong list: each list accepts labels of its own
        // kind only.
        QTest::newRow("symptom as a type") << Edited([](QJsonObject& r) { SetIn(r, "indications", "constitution types", QJsonArray{"3. Allergies"}); })
                                           << O::Refused << "does not know";
        // 1002 is the control id of that same symptom. A number is not taken as a tick, and the
        // reason quotes it in its JSON form, brackets included.
        QTest::newRow("tick by number")    << Edited([](QJsonObject& r) { SetIn(r, "indications", "symptoms", QJsonArray{1002}); })
                                           << O::Refused << "(\"[1002]\")";
        QTest::newRow("text too long")     << Edited([](QJsonObject& r) { SetIn(r, "particulars", "name", QString(kMaxCaseTextLength + 1, u'x')); })
                                           << O::Refused << "\"particulars/name\" is too long (100001 characters; a case holds at most 100000)";
        // Looked up, not compared with every label of the catalogue.
        QTest::newRow("label a million long") << Edited([](QJsonObject& r) { SetIn(r, "indications", "symptoms", QJsonArray{QString(1'000'000, u'3')}); })
                                           << O::Refused << "indication this version does not know (\"333";
        QTest::newRow("particular missing") << Edited([](QJsonObject& r) { SetIn(r, "particulars", "age", QJsonValue::Undefined); })
                                           << O::Refused << "\"particulars/age\" is missing";
        QTest::newRow("particular a number") << Edited([](QJsonObject& r) { SetIn(r, "particulars", "age", 34); })
                                           << O::Refused << "\"particulars/age\" is not text";
        // Has the right shape but names a day that does not exist, so checking digits and dashes
        // is not enough.
        QTest::newRow("impossible date")   << Edited([](QJsonObject& r) { SetIn(r, "particulars", "date", "2026-02-30"); })
                                           << O::Refused << "\"particulars/date\" is not a date";
        QTest::newRow("analysed as text")  << Edited([](QJsonObject& r) { SetIn(r, "result", "analyzed", "yes"); })
                                           << O::Refused << "\"result/analyzed\" is neither true nor false";
        QTest::newRow("section missing")   << Edited([](QJsonObject& r) { r.remove("result"); })
                                           << O::Refused << "\"result\" is missing";
        // An entry that is not known is refused rather than skipped: skipped, it would vanish from
        // the file at the next save.
        QTest::newRow("entry unknown")     << Edited([](QJsonObject& r) { SetIn(r, "particulars", "blood group", "0+"); })
                                           << O::Refused << "entry this version does not know (\"particulars/blood group\")";
        // The genuine start makes this count as a case file, and the spaces alone already reach
        // the limit, so the total is over it by the length of that start.
        QTest::newRow("far too large")     << QByteArray(kCaseFileStart) + QByteArray(kMaxCaseFileBytes, ' ')
                                           << O::Refused << "larger than any case file";
        // clang-format on
    }
    void filesThatAreNoCaseAreRefusedWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(DecodedCaseFile::Outcome, outcome);
        QFETCH(QString, reason);
        const DecodedCaseFile decoded = DecodeCaseFile(bytes);
        QCOMPARE(decoded.outcome, outcome);
        QVERIFY2(decoded.reason.contains(reason), qPrintable(decoded.reason));
        // Holds for every row, also where the fault comes late in the file: whatever was decoded
        // before it must not reach the caller.
        QVERIFY(decoded.record == CaseRecord{}); // nothing half read
    }

    // What opening would refuse is never written: the case would be lost on the next open.
    void caseThatCannotBeKeptIsNotWritten_data() {
        QTest::addColumn<CaseRecord>("record");
        QTest::addColumn<QString>("problem");
        CaseRecord tooLong = FullCase();
        // One character past the limit. The same length is refused on reading, so writer and
        // reader draw the line at the same place.
        tooLong.address = std::string(kMaxCaseTextLength + 1, 'a');
        QTest::newRow("text too long") << tooLong << "\"particulars/address\" is too long";
        CaseRecord early = FullCase();
        // The day before the earliest date the sheet shows, 1752-09-14, which itself is accepted.
        early.date = {1752, 9, 13};
        QTest::newRow("date the sheet cannot show")
            << early << "the date 1752-09-13 is earlier than the first the sheet can show";
    }
    void caseThatCannotBeKeptIsNotWritten() {
        QFETCH(CaseRecord, record);
        QFETCH(QString, problem);
        QString said;
        // Both halves matter: no bytes, so that there is nothing to write, and a reason that can
        // be shown to the user.
        QVERIFY(EncodeCaseFile(record, &said).isEmpty());
        QVERIFY2(said.contains(problem), qPrintable(said));
    }

    // Read "whole or not at all" means JSON exactly as written down: Qt's own reader lets
    // through a name given twice (the last one wins), control characters and unknown escapes
    // inside texts and "1." as a number, and its date reading takes more than one form.
    void textThatIsNotStrictJsonIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: the file opens
        const QByteArray good = Encoded(FullCase());
        // Works on bytes because Qt's JSON classes could not write most of these faults. The
        // assertion, active in debug builds, catches a pattern that no longer occurs in the
        // sample, which would leave the file unaltered.
        auto edited = [&good](const char* from, const QByteArray& to) {
            Q_ASSERT(good.contains(from));
            return QByteArray(good).replace(from, to);
        };
        // The thousand extra entries are valid JSON and carry a known label, so it is their number
        // that has to cause the refusal.
        QByteArray many = good;
        many.replace("\"symptoms\": [",
                     "\"symptoms\": [" + QByteArray("\"3. Allergies\",").repeated(1000));
        // clang-format off
        QTest::newRow("as a text editor may save it") << "\xEF\xBB\xBF" + QByteArray(good).replace("\n", "\r\n") << "";
        // Line breaks and indentation carry no meaning when reading, though the program's own
        // output always has the same layout.
        QTest::newRow("on one line")         << QJsonDocument::fromJson(good).toJson(QJsonDocument::Compact) << "";
        QTest::newRow("duplicate group")     << edited("\"version\": 1", "\"version\": 1, \"result\": {}") << "the entry \"result\" appears twice";
        QTest::newRow("duplicate text")      << edited("\"age\": \"34\",", "\"age\": \"34\", \"age\": \"35\",") << "the entry \"particulars/age\" appears twice";
        QTest::newRow("duplicate, escaped")  << edited("\"age\": \"34\",", "\"age\": \"34\", \"\\u0061ge\": \"35\",") << "\"particulars/age\" appears twice";
        // The literal is split because "d" and "a" are hex digits and would otherwise be read as
        // part of the escape.
        QTest::newRow("raw control byte")    << edited("Gda", "G\x01" "da") << "a control character inside a text at byte";
        QTest::newRow("raw tab")             << edited("Gda", "G\tda") << "a control character inside a text";
        // The length is given because the text contains a NUL, at which a constructor taking only
        // a pointer would stop.
        QTest::newRow("raw NUL")             << edited("Gda", QByteArray("G\0da", 4)) << "a control character inside a text";
        QTest::newRow("unknown escape")      << edited("Gda", "G\\qda") << "an escape JSON does not know";
        QTest::newRow("short escape")        << edited("Gda", "G\\u12zz") << "an escape JSON does not know";
        // D800 is the first half of a surrogate pair and no second half follows. The next row has
        // the same code point as raw bytes, which fails earlier, as invalid UTF-8.
        QTest::newRow("lone surrogate")      << edited("Gda", "G\\ud800da") << "half a character";
        QTest::newRow("encoded surrogate")   << edited("Gda", "G\xed\xa0\x80" "da") << "not UTF-8";
        // C1 A1 spells the letter "a" (61 hex) in two bytes where one is enough, a form UTF-8
        // forbids.
        QTest::newRow("overlong UTF-8")      << edited("Gda", "G\xc1\xa1" "da") << "not UTF-8";
        QTest::newRow("number 1.")           << edited("\"version\": 1", "\"version\": 1.") << "no digit after its point";
        QTest::newRow("number .5")           << edited("\"version\": 1", "\"version\": .5") << "a value was expected";
        // A number may not go on after a leading zero, so the value ends at 0 and the 1 stands
        // where a comma or brace should be. That is why the reason speaks of those and not of a
        // bad number.
        QTest::newRow("number 01")           << edited("\"version\": 1", "\"version\": 01") << "a comma or a closing brace";
        QTest::newRow("number +1")           << edited("\"version\": 1", "\"version\": +1") << "a value was expected";
        QTest::newRow("number 1e")           << edited("\"version\": 1", "\"version\": 1e") << "no digit in its exponent";
        // Correct in form, but beyond the largest double, about 1.8e308.
        QTest::newRow("number 1e999")        << edited("\"version\": 1", "\"version\": 1e999") << "out of range";
        QTest::newRow("NaN")                 << edited("\"version\": 1", "\"version\": NaN") << "a value was expected";
        QTest::newRow("single quotes")       << edited("\"age\": \"34\"", "'age': '34'") << "a name in quotes was expected";
        QTest::newRow("comma before brace")  << edited("\"version\": 1", "\"version\": 1,") << "a name in quotes was expected";
        QTest::newRow("comment")             << edited("\"version\": 1", "\"version\": 1 // one") << "a comma or a closing brace";
        QTest::newRow("something after")     << good + "{}" << "something follows the end of the case";
        QTest::newRow("too many entries")    << many << "more entries than any case";
        QTest::newRow("nested too deep")     << edited("\"version\": 1", "\"version\": 1, \"x\": [[[[[[[[[]]]]]]]]]") << "nested too deep";
        QTest::newRow("date with a time")    << edited("2026-12-16", "2026-12-16T00:00:00") << "\"particulars/date\" is not a date such as 2026-12-16";
        QTest::newRow("date with slashes")   << edited("2026-12-16", "2026/12/16") << "is not a date such as";
        QTest::newRow("date, short year")    << edited("2026-12-16", "26-12-16") << "is not a date such as";
        QTest::newRow("date, one-digit day") << edited("2026-12-16", "2026-12-6") << "is not a date such as";
        QTest::newRow("date, blank before")  << edited("2026-12-16", " 2026-12-16") << "is not a date such as";
        // Ten characters with the dashes in the right places, so a check of length and dashes
        // alone would let the sign through.
        QTest::newRow("date, signed year")   << edited("2026-12-16", "+026-12-16") << "is not a date such as";
        // D9 A2 is the Arabic-Indic digit two. It counts as a digit in Unicode, so the date check
        // has to ask for ASCII digits.
        QTest::newRow("date, Arabic digits") << edited("2026-12-16", "\xd9\xa2" "026-12-16") << "is not a date such as";
        QTest::newRow("date before the picker") << edited("2026-12-16", "1752-09-13") << "the date 1752-09-13 is earlier than the first the sheet can show (1752-09-14)";
        QTest::newRow("year one")            << edited("2026-12-16", "0001-01-01") << "earlier than the first the sheet can show";
        // clang-format on
    }
    void textThatIsNotStrictJsonIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const DecodedCaseFile decoded = DecodeCaseFile(bytes);
        // An empty reason marks the rows that must open, and they must give the full sample case,
        // not merely some case.
        if (reason.isEmpty()) {
            QVERIFY2(decoded.outcome == DecodedCaseFile::Outcome::Case, qPrintable(decoded.reason));
            QVERIFY(decoded.record == FullCase());
            return;
        }
        QCOMPARE(decoded.outcome, DecodedCaseFile::Outcome::Refused);
        QVERIFY2(decoded.reason.contains(reason), qPrintable(decoded.reason));
        QVERIFY(decoded.record == CaseRecord{});
    }

    // The example in docs/case-file.md is a case file this version opens, and exactly the
    // text it writes for that case: a reader who copies it gets what the program would save.
    void documentedExampleOpens() {
        QFile doc(QStringLiteral(QUENDRAL_CASE_FILE_DOC));
        QVERIFY2(doc.open(QIODevice::ReadOnly), qPrintable(doc.fileName()));
        const QByteArray text = doc.readAll();
        // Takes the first JSON block in the document, so an example placed before it would be
        // tested in its stead.
        const qsizetype begin = text.indexOf("```json\n");
        QVERIFY(begin >= 0);
        const qsizetype start = begin + qsizetype(std::strlen("```json\n"));
        const QByteArray example = text.mid(start, text.indexOf("```", start) - start);

        const DecodedCaseFile decoded = DecodeCaseFile(example);
        QVERIFY2(decoded.outcome == DecodedCaseFile::Outcome::Case, qPrintable(decoded.reason));
        QStringList ticked;
        // Ticks and catalogue share one order: entry i of the catalogue labels tick i. The labels
        // are therefore collected in catalogue order, which the expected list has to follow.
        for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
            if (decoded.record.ticks[i])
                ticked << QString::fromLatin1(IndicationCatalogue[i].dialogLabel.data(),
                                              qsizetype(IndicationCatalogue[i].dialogLabel.size()));
        }
        QCOMPARE(ticked, (QStringList{"3. Allergies", "41. Growth deficient", "BILIOUS"}));
        // Compares bytes, so indentation, order of entries and the final line break of the
        // documented text count as well.
        QCOMPARE(Encoded(decoded.record), example);
    }
};

// Runs without a GUI application, so no display is needed. The include after it brings in the code
// generated for Q_OBJECT, which is required because the class is defined in this source file.
QTEST_GUILESS_MAIN(CaseFileFormatTest)
#include "CaseFileFormatTest.moc"

/*
 * Turns a case record into indented JSON and back, taking a file whole or refusing it with a
 * reason to show. Writing goes through EncodeCaseObject to EncodeCaseFile, which adds the size
 * limit. Reading goes from DecodeCaseFile through ParseStrictJson to DecodeCaseObject, where three
 * section readers fill one record and share a Reader that carries the reason. Both directions walk
 * the same kCaseTexts table and the same key constants, so what one side writes is what the other
 * side asks for.
 */
#include "store/CaseFile.h"

#include "engine/CaseTexts.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <span>

namespace quendral {

namespace {

// These strings are the file format itself and serve both writing and reading: with one changed,
// files already saved are refused or taken for foreign. The first two texts are also spelled out
// in LooksLikeACase and have to change together with it.
constexpr QLatin1StringView kFormatKey("format");
constexpr QLatin1StringView kFormatName("Quendral case file");
constexpr QLatin1StringView kVersionKey("version");
constexpr QLatin1StringView kParticularsKey("particulars");
constexpr QLatin1StringView kDateKey("date");
constexpr QLatin1StringView kIndicationsKey("indications");
constexpr QLatin1StringView kSymptomsKey("symptoms");
constexpr QLatin1StringView kConstitutionKey("constitution types");
constexpr QLatin1StringView kResultKey("result");
constexpr QLatin1StringView kAnalyzedKey("analyzed");

// The name an indication goes by in the file: the report's label for a symptom, which begins
// with its number, and the sheet's label for a constitution type, which the report never shows.
QString FileLabel(const Indication& indication) {
    const std::string_view label =
        indication.kind == IndicationKind::Symptom ? indication.printLabel : indication.dialogLabel;
    // Bytes are taken one by one as Latin-1. Writing and looking up both come through here, so a
    // label compares equal to itself after a round trip.
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

// Names an entry for messages: "particulars" and "date" give "particulars/date", while a key of
// the root, with an empty section, stands alone.
QString Joined(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The length is counted in QString's UTF-16 units, so a character past U+FFFF counts as two.
// Encoder and Reader::Text both measure this way against the same limit.
QString TooLong(const QString& entry, qsizetype length) {
    return QStringLiteral("the entry %1 is too long (%2 characters; a case holds at most %3)")
        .arg(Quoted(entry))
        .arg(length)
        .arg(kMaxCaseTextLength);
}

// --- Strict JSON ------------------------------------------------------------------------------

// Deeper than any case (a recovery copy holds a case holding lists of labels) and shallow
// enough that the recursion below stays small.
constexpr int kMaxJsonDepth = 8;

// A recursive descent over the bytes with a single position. A method that returns true has moved
// m_pos past what it read; one that returns false has set `reason`, and its callers pass the false
// straight up. A reader serves one document, since position and value count are not reset, and the
// bytes must outlive it because it holds a view of them.
class StrictJsonReader {
public:
    explicit StrictJsonReader(QByteArrayView text) : m_text(text) {}

    bool Document(QJsonObject* root) {
        // A text editor on Windows may begin the file with a byte-order mark.
        if (m_text.startsWith(QByteArrayView("\xEF\xBB\xBF")))
            m_pos = 3;
        SkipBlanks();
        if (m_pos >= m_text.size())
            return CutShort();
        if (Byte() != '{')
            return Damaged(QStringLiteral("it does not begin with a group"));
        // The root is level 1. Value refuses a group or list once its depth is 8, so eight levels
        // fit, the root included, and a ninth is refused before the recursion enters it.
        if (!Object(root, 1, QString()))
            return false;
        SkipBlanks();
        // Only blanks may follow the closing brace. For "{} {}" the position after the blank is 3,
        // short of the end at 5, and the file is refused at byte 3.
        if (m_pos != m_text.size())
            return Damaged(QStringLiteral("something follows the end of the case"));
        return true;
    }

    // Means something only after Document has returned false.
    QString reason;

private:
    // The caller must have checked that m_pos is inside the text. The cast matters for bytes from
    // 0x80 on, which would be negative in a signed char and fail the range comparisons.
    uchar Byte() const { return static_cast<uchar>(m_text[m_pos]); }

    void SkipBlanks() {
        while (m_pos < m_text.size() &&
               (Byte() == ' ' || Byte() == '\n' || Byte() == '\r' || Byte() == '\t'))
            ++m_pos;
    }

    // Both failure helpers return false so that a caller can set the reason and leave in one
    // statement.
    bool CutShort() {
        reason = QStringLiteral("the file is damaged or cut short (it ends inside an entry)");
        return false;
    }
    // The offset reported is m_pos at the moment of the call, counted from zero and including a
    // byte-order mark, so a caller has to leave m_pos at the fault.
    bool Damaged(const QString& what) {
        reason = QStringLiteral("the file is damaged (%1 at byte %2)").arg(what).arg(m_pos);
        return false;
    }

    // `depth` is the level of the group or list that holds this value, and `path` is its name for
    // messages. `*out` is set only on success.
    bool Value(QJsonValue* out, int depth, const QString& path) {
        SkipBlanks();
        if (m_pos >= m_text.size())
            return CutShort();
        // The count runs over the whole document, nested values and the groups and lists
        // themselves included; the root is not counted, as Document calls Object directly. A value
        // exactly at the limit still passes.
        if (++m_values > kMaxCaseFileValues) {
            reason = QStringLiteral("it holds more entries than any case (more than %1)")
                         .arg(kMaxCaseFileValues);
            return false;
        }
        switch (Byte()) {
        case '{': {
            if (depth >= kMaxJsonDepth)
                return Damaged(QStringLiteral("groups are nested too deep"));
            QJsonObject object;
            if (!Object(&object, depth + 1, path))
                return false;
            *out = object;
            return true;
        }
        case '[': {
            if (depth >= kMaxJsonDepth)
                return Damaged(QStringLiteral("lists are nested too deep"));
            QJsonArray array;
            if (!Array(&array, depth + 1, path))
                return false;
            *out = array;
            return true;
        }
        case '"': {
            QString text;
            if (!String(&text))
                return false;
            *out = text;
            return true;
        }
        case 't':
            return Literal("true", true, out);
        case 'f':
            return Literal("false", false, out);
        case 'n':
            return Literal("null", QJsonValue(), out);
        // Stray characters land here as well; Number finds no digit and reports that a value was
        // expected.
        default:
            return Number(out);
        }
    }

    // At '{'.
    bool Object(QJsonObject* out, int depth, const QString& path) {
        // The empty group is handled before the loop, because the loop insists on a name after the
        // brace and after each comma. That is what refuses {"a":1,}: after the comma it meets '}'
        // where a quote must be.
        ++m_pos;
        SkipBlanks();
        if (m_pos < m_text.size() && Byte() == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipBlanks();
            if (m_pos >= m_text.size())
                return CutShort();
            if (Byte() != '"')
                return Damaged(QStringLiteral("a name in quotes was expected"));
            QString key;
            if (!String(&key))
                return false;
            // The name grows with the nesting, so a repeated name deep in the file is reported
            // with its whole path.
            const QString name = Joined(path, key);
            // "Whole or not at all": with a name twice, one of the two would be lost unseen.
            if (out->contains(key)) {
                // The comparison is made on the decoded key, so a name spelled with escapes still
                // counts as the same name. The cut at 80 keeps a very long name from filling the
                // message.
                reason = QStringLiteral("the entry %1 appears twice").arg(Quoted(name.left(80)));
                return false;
            }
            SkipBlanks();
            if (m_pos >= m_text.size())
                return CutShort();
            if (Byte() != ':')
                return Damaged(QStringLiteral("a colon was expected"));
            ++m_pos;
            QJsonValue value;
            if (!Value(&value, depth, name))
                return false;
            out->insert(key, value);
            SkipBlanks();
            if (m_pos >= m_text.size())
                return CutShort();
            if (Byte() == '}') {
                ++m_pos;
                return true;
            }
            if (Byte() != ',')
                return Damaged(QStringLiteral("a comma or a closing brace was expected"));
            ++m_pos;
        }
    }

    // At '['.
    bool Array(QJsonArray* out, int depth, const QString& path) {
        // As with groups, the empty list is dealt with first, since the loop demands a value after
        // each comma and so refuses [1,]. Items have no names of their own: a group inside a list
        // goes by the path of the list.
        ++m_pos;
        SkipBlanks();
        if (m_pos < m_text.size() && Byte() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            QJsonValue value;
            if (!Value(&value, depth, path))
                return false;
            out->append(value);
            SkipBlanks();
            if (m_pos >= m_text.size())
                return CutShort();
            if (Byte() == ']') {
                ++m_pos;
                return true;
            }
            if (Byte() != ',')
                return Damaged(QStringLiteral("a comma or a closing bracket was expected"));
            ++m_pos;
        }
    }

    // Compares just the length of the word. In "truex" the word is accepted here, and the caller
    // then refuses the "x" where it expects a comma or a closing mark.
    bool Literal(const char* word, const QJsonValue& value, QJsonValue* out) {
        const QByteArrayView expected(word);
        // Fewer bytes left than the word needs counts as a file cut short, which also keeps
        // sliced() inside the text.
        if (m_text.size() - m_pos < expected.size())
            return CutShort();
        if (m_text.sliced(m_pos, expected.size()) != expected)
            return Damaged(QStringLiteral("a value was expected"));
        m_pos += expected.size();
        *out = value;
        return true;
    }

    // JSON's numbers only: no "1.", ".5", "+1", "01", "NaN" or hexadecimal.
    bool Number(QJsonValue* out) {
        const qsizetype start = m_pos;
        // Steps over a run of digits and returns how many there were; zero is how the three
        // callers below notice a missing part.
        auto digits = [this] {
            const qsizetype from = m_pos;
            while (m_pos < m_text.size() && Byte() >= '0' && Byte() <= '9')
                ++m_pos;
            return m_pos - from;
        };
        if (m_pos < m_text.size() && Byte() == '-')
            ++m_pos;
        // A leading zero ends the whole part. In "01" the "1" is left unread, and the caller
        // refuses it because neither a comma nor a closing mark follows the 0.
        if (m_pos < m_text.size() && Byte() == '0')
            ++m_pos;
        else if (digits() == 0)
            return m_pos >= m_text.size() ? CutShort()
                                          : Damaged(QStringLiteral("a value was expected"));
        if (m_pos < m_text.size() && Byte() == '.') {
            ++m_pos;
            if (digits() == 0)
                return Damaged(QStringLiteral("a number with no digit after its point"));
        }
        if (m_pos < m_text.size() && (Byte() == 'e' || Byte() == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (Byte() == '+' || Byte() == '-'))
                ++m_pos;
            if (digits() == 0)
                return Damaged(QStringLiteral("a number with no digit in its exponent"));
        }
        bool ok = false;
        // The grammar has been checked by now, so what can still fail is the size: "1e999" is well
        // formed but does not fit a double. QByteArray's conversion uses the C locale, so the
        // point is a decimal point whatever the system's settings.
        const double number = m_text.sliced(start, m_pos - start).toByteArray().toDouble(&ok);
        if (!ok)
            return Damaged(QStringLiteral("a number out of range"));
        *out = number;
        return true;
    }

    // At '"'. UTF-8 is checked as it is decoded: no overlong forms, no surrogates, nothing past
    // U+10FFFF; an escaped surrogate must come as a pair.
    bool String(QString* out) {
        ++m_pos;
        QString text;
        for (;;) {
            // Plain ASCII is copied a run at a time. The run stops at a quote, a backslash, a
            // control character or a byte from 0x80 on, and the rest of the loop deals with
            // whichever it was.
            const qsizetype run = m_pos;
            while (m_pos < m_text.size() && Byte() >= 0x20 && Byte() < 0x80 && Byte() != '"' &&
                   Byte() != '\\')
                ++m_pos;
            if (m_pos > run)
                text.append(QLatin1StringView(m_text.data() + run, m_pos - run));
            if (m_pos >= m_text.size())
                return CutShort();
            const uchar c = Byte();
            if (c == '"') {
                ++m_pos;
                *out = std::move(text);
                return true;
            }
            // A raw line break or tab inside a text is refused; JSON wants them written as
            // escapes.
            if (c < 0x20)
                return Damaged(QStringLiteral("a control character inside a text"));
            if (c == '\\') {
                if (!Escape(&text))
                    return false;
                continue;
            }
            char32_t code = 0;
            if (!Utf8(&code))
                return false;
            // QString holds UTF-16, so a character past U+FFFF takes two units: U+1F600 is
            // appended as D83D and then DE00.
            if (code >= 0x10000) {
                text.append(QChar::highSurrogate(code));
                text.append(QChar::lowSurrogate(code));
            } else {
                text.append(QChar(static_cast<char16_t>(code)));
            }
        }
    }

    // Starts at the backslash and, on success, leaves m_pos after the whole escape, both halves of
    // a surrogate pair included.
    bool Escape(QString* text) {
        ++m_pos;
        if (m_pos >= m_text.size())
            return CutShort();
        const char c = static_cast<char>(Byte());
        ++m_pos;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text->append(QLatin1Char(c));
            return true;
        case 'b':
            text->append(QLatin1Char('\b'));
            return true;
        case 'f':
            text->append(QLatin1Char('\f'));
            return true;
        case 'n':
            text->append(QLatin1Char('\n'));
            return true;
        case 'r':
            text->append(QLatin1Char('\r'));
            return true;
        case 't':
            text->append(QLatin1Char('\t'));
            return true;
        case 'u':
            break;
        default:
            // Steps back onto the letter so that the offset in the message points at it and not
            // past it.
            --m_pos;
            return Damaged(QStringLiteral("an escape JSON does not know"));
        }
        char16_t unit = 0;
        if (!Hex(&unit))
            return false;
        // A low half may come only after its high half, which the branch below reads together with
        // it; one met here stands alone.
        if (QChar::isLowSurrogate(unit))
            return Damaged(QStringLiteral("half a character"));
        if (QChar::isHighSurrogate(unit)) {
            char16_t low = 0;
            // Makes sure two more bytes exist before they are looked at. The second half must
            // follow at once as another escape: a high half followed by plain text is refused.
            if (m_text.size() - m_pos < 2)
                return CutShort();
            if (m_text[m_pos] != '\\' || m_text[m_pos + 1] != 'u')
                return Damaged(QStringLiteral("half a character"));
            m_pos += 2;
            if (!Hex(&low))
                return false;
            if (!QChar::isLowSurrogate(low))
                return Damaged(QStringLiteral("half a character"));
            // The high half goes in here, and the low half takes its place in `unit` to be
            // appended by the shared line below.
            text->append(QChar(unit));
            unit = low;
        }
        text->append(QChar(unit));
        return true;
    }

    // Reads exactly four digits in either case: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233,
    // which is U+00E9. m_pos moves only when all four are good, so a fault is reported at the
    // first of them.
    bool Hex(char16_t* unit) {
        if (m_text.size() - m_pos < 4)
            return CutShort();
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos + i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Damaged(QStringLiteral("an escape JSON does not know"));
            value = value * 16 + static_cast<unsigned>(digit);
        }
        m_pos += 4;
        *unit = static_cast<char16_t>(value);
        return true;
    }

    // Decodes one character of two to four bytes whose lead byte is at m_pos. The lead gives the
    // top bits and each following byte adds six: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
    // euro sign.
    bool Utf8(char32_t* code) {
        const uchar lead = Byte();
        int more = 0;
        // The bounds for the next byte. Four lead bytes narrow them for the byte right after the
        // lead, and that alone rules out overlong forms, surrogates and values past U+10FFFF.
        uchar low = 0x80;
        uchar high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            *code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            *code = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            if (lead == 0xED)
                high = 0x9F; // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            *code = lead & 0x07;
            // F0 followed by less than 90 would be a character that fits in three bytes.
            if (lead == 0xF0)
                low = 0x90;
            // F4 followed by more than 8F would lie past U+10FFFF.
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Bytes 80 to BF cannot begin a character, C0 and C1 could begin only overlong ones,
            // and F5 onwards would lie past the end of Unicode.
            return Damaged(QStringLiteral("text that is not UTF-8"));
        }
        ++m_pos;
        for (int i = 0; i < more; ++i) {
            if (m_pos >= m_text.size())
                return CutShort();
            const uchar next = Byte();
            if (next < low || next > high)
                return Damaged(QStringLiteral("text that is not UTF-8"));
            // The narrowed bounds hold for the first following byte; the others have the full
            // range 80 to BF.
            low = 0x80;
            high = 0xBF;
            *code = (*code << 6) | (next & 0x3F);
            ++m_pos;
        }
        return true;
    }

    // Not owned; see the lifetime rule at the class.
    QByteArrayView m_text;
    // The next byte to read, never past the size of the text.
    qsizetype m_pos = 0;
    int m_values = 0;
};

// Each indication by the name it goes by in the file, built once: a file's labels are each
// looked up once, not compared with the whole catalogue.
struct LabelIndex {
    // Kept apart by kind, so a constitution type listed among the symptoms is not found. The
    // values are positions in IndicationCatalogue, which are also positions in a record's ticks.
    QHash<QString, std::size_t> byName[2]; // symptoms, constitution types
    // The length of the longest label of both kinds together, in UTF-16 units.
    qsizetype longest = 0;
};

const LabelIndex& Labels() {
    // Built on the first call, which C++ makes safe between threads, and const afterwards.
    static const LabelIndex kIndex = [] {
        LabelIndex index;
        for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
            const QString label = FileLabel(IndicationCatalogue[i]);
            // Labels have to differ within a kind: insert() replaces an earlier entry of the same
            // name, so of two equal labels only the later position could be found again.
            index.byName[IndicationCatalogue[i].kind == IndicationKind::Symptom ? 0 : 1].insert(
                label, i);
            index.longest = std::max(index.longest, label.size());
        }
        return index;
    }();
    return kIndex;
}

// The catalogue position of the indication of `kind` called `label`; the catalogue's size for
// none. A label longer than any is not even hashed.
std::size_t FindIndication(IndicationKind kind, const QString& label) {
    // Both ways of not finding a label return the catalogue's size, which is no valid position, so
    // callers must compare with it before they index.
    const LabelIndex& index = Labels();
    if (label.size() > index.longest)
        return IndicationCatalogue.size();
    return index.byName[kind == IndicationKind::Symptom ? 0 : 1].value(label,
                                                                       IndicationCatalogue.size());
}

// "YYYY-MM-DD" exactly, and a day the calendar has; not the variants Qt's ISO reading allows
// ("2026-12-16T00:00:00", "2026/12/16").
std::optional<CaseDate> DateFromText(const QString& text) {
    static constexpr char kPattern[] = "dddd-dd-dd";
    if (text.size() != 10)
        return std::nullopt;
    for (int i = 0; i < 10; ++i) {
        // Compares with '0' to '9' directly, because QChar's own digit test also accepts the
        // digits of other scripts.
        const bool digit = text[i] >= u'0' && text[i] <= u'9';
        if (kPattern[i] == 'd' ? !digit : text[i] != u'-')
            return std::nullopt;
    }
    const CaseDate date{text.sliced(0, 4).toInt(), text.sliced(5, 2).toInt(),
                        text.sliced(8, 2).toInt()};
    // The pattern lets 2026-02-30 through; the calendar refuses it here.
    if (!QDate(date.year, date.month, date.day).isValid())
        return std::nullopt;
    return date;
}

QDate ToQDate(const CaseDate& date) {
    return {date.year, date.month, date.day};
}

// Both ends of the range belong to it, and a date the calendar does not have is outside it. Saving
// and loading use this same test, so a date that can be saved can also be loaded.
bool IsShownDate(const CaseDate& date) {
    const QDate day = ToQDate(date);
    return day.isValid() && day >= ToQDate(kEarliestCaseDate) && day <= ToQDate(kLatestCaseDate);
}

QString DateOutOfRange(const CaseDate& date) {
    const QDate day = ToQDate(date);
    // An invalid QDate has no ISO text, so the three numbers are printed as they are.
    const QString shown =
        day.isValid() ? day.toString(Qt::ISODate)
                      : QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month).arg(date.day);
    return day.isValid() && day > ToQDate(kLatestCaseDate)
               ? QStringLiteral("the date %1 is later than the last the sheet can show (%2)")
                     .arg(shown, ToQDate(kLatestCaseDate).toString(Qt::ISODate))
               : QStringLiteral("the date %1 is earlier than the first the sheet can show (%2)")
                     .arg(shown, ToQDate(kEarliestCaseDate).toString(Qt::ISODate));
}

// The reading side, one section at a time; the first fault found ends the reading.
class Reader {
public:
    // Text of `object[key]` into `*out`.
    bool Text(const QJsonObject& object, const QString& section, const char* key,
              std::string* out) {
        const QString name = Joined(section, QLatin1String(key));
        const QJsonValue value = object.value(QLatin1String(key));
        // A missing key gives an undefined value, while a null written in the file is a value of
        // the wrong type; the two get different messages. The other checks for missing entries
        // work the same way.
        if (!value.isString())
            return Fail(value.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                            : QStringLiteral("the entry %1 is not text"),
                        name);
        const QString text = value.toString();
        if (text.size() > kMaxCaseTextLength) {
            reason = TooLong(name, text.size());
            return false;
        }
        *out = text.toStdString();
        return true;
    }

    // `object` holds exactly the keys `known` (nothing missing is checked by the callers).
    bool OnlyKnownKeys(const QJsonObject& object, const QString& section,
                       std::span<const QString> known) {
        // Unknown entries are refused and not skipped: the record has no place for them, so they
        // would be gone unseen at the next save.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                return Fail(QStringLiteral("it holds an entry this version does not know (%1)"),
                            Joined(section, it.key()));
        }
        return true;
    }

    bool Object(const QJsonObject& parent, QLatin1StringView key, QJsonObject* out) {
        const QJsonValue value = parent.value(key);
        if (!value.isObject())
            return Fail(value.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                            : QStringLiteral("the entry %1 is not a group"),
                        key);
        *out = value.toObject();
        return true;
    }

    bool Fail(const QString& pattern, const QString& name) {
        reason = pattern.arg(Quoted(name));
        return false;
    }

    // Set by the first check that fails and handed on by DecodeCaseObject as the reason for the
    // refusal.
    QString reason;
};

// Fills the record's particulars. On failure the record may be half filled, so the caller must
// drop it, as DecodeCaseObject does; the same goes for the two readers below.
bool ReadParticulars(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject particulars;
    if (!reader.Object(root, kParticularsKey, &particulars))
        return false;
    QList<QString> known{kDateKey};
    for (const CaseTextEntry& entry : kCaseTexts) {
        if (entry.section != CaseSection::Particulars)
            continue;
        // The list of allowed keys grows with the table as it is read, so a new row in kCaseTexts
        // is both required and permitted without a change here.
        known << QLatin1StringView(entry.fileKey);
        if (!reader.Text(particulars, kParticularsKey, entry.fileKey.data(),
                         &(record->*entry.member)))
            return false;
    }
    const QString dateName = Joined(kParticularsKey, kDateKey);
    const QJsonValue dateValue = particulars.value(kDateKey);
    // A date that is missing or not text ends up in the same message as one that is badly written.
    const std::optional<CaseDate> date = DateFromText(dateValue.toString());
    if (!dateValue.isString() || !date)
        return reader.Fail(QStringLiteral("the entry %1 is not a date such as 2026-12-16"),
                           dateName);
    if (!IsShownDate(*date)) {
        reader.reason = DateOutOfRange(*date);
        return false;
    }
    record->date = *date;
    // Comes last, after the required entries were found. A misspelled name is therefore reported
    // as the missing entry it should have been, not as an unknown one.
    return reader.OnlyKnownKeys(particulars, kParticularsKey, known);
}

bool ReadIndications(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject indications;
    if (!reader.Object(root, kIndicationsKey, &indications))
        return false;
    for (const auto& [key, kind] :
         {std::pair{kSymptomsKey, IndicationKind::Symptom},
          std::pair{kConstitutionKey, IndicationKind::ConstitutionType}}) {
        const QString name = Joined(kIndicationsKey, key);
        const QJsonValue list = indications.value(key);
        if (!list.isArray())
            return reader.Fail(list.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                                  : QStringLiteral("the entry %1 is not a list"),
                               name);
        // Order does not matter, and a label listed twice just sets the same tick again.
        for (const QJsonValue label : list.toArray()) {
            // An item that is not text is treated like an unknown label, so a single check covers
            // both.
            const std::size_t found = label.isString() ? FindIndication(kind, label.toString())
                                                       : IndicationCatalogue.size();
            if (found == IndicationCatalogue.size()) {
                const QString shown =
                    label.isString()
                        ? label.toString().left(80)
                        : QString::fromUtf8(
                              QJsonDocument(QJsonArray{label}).toJson(QJsonDocument::Compact));
                return reader.Fail(
                    QStringLiteral("it names an indication this version does not know (%1)"),
                    shown);
            }
            record->ticks[found] = true;
        }
    }
    const QString known[] = {kSymptomsKey, kConstitutionKey};
    return reader.OnlyKnownKeys(indications, kIndicationsKey, known);
}

bool ReadResult(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject result;
    if (!reader.Object(root, kResultKey, &result))
        return false;
    const QJsonValue analyzed = result.value(kAnalyzedKey);
    // A real true or false is required; 1 or "true" in quotes is refused.
    if (!analyzed.isBool())
        return reader.Fail(analyzed.isUndefined()
                               ? QStringLiteral("the entry %1 is missing")
                               : QStringLiteral("the entry %1 is neither true nor false"),
                           Joined(kResultKey, kAnalyzedKey));
    record->analysisDone = analyzed.toBool();
    QList<QString> known{kAnalyzedKey};
    for (const CaseTextEntry& entry : kCaseTexts) {
        if (entry.section != CaseSection::Result)
            continue;
        known << QLatin1StringView(entry.fileKey);
        if (!reader.Text(result, kResultKey, entry.fileKey.data(), &(record->*entry.member)))
            return false;
    }
    return reader.OnlyKnownKeys(result, kResultKey, known);
}

// Whether `bytes` starts like a case file: a damaged one is told apart from a foreign one by
// this. Blanks, a byte-order mark and Windows line ends from a text editor are allowed for.
bool LooksLikeACase(const QByteArray& bytes) {
    // Consulted only when parsing has failed. EncodeCaseFile puts the format entry right after the
    // opening brace, so both texts lie well inside the first 128 bytes. They are looked for
    // separately, which leaves room for any spacing around the colon.
    return bytes.left(128).contains("\"format\"") &&
           bytes.left(128).contains(QByteArrayView("\"Quendral case file\""));
}

} // namespace

// Returns an empty object when the record cannot be saved and puts the reason in `*problem`, which
// may be null. A successful result holds five entries, so empty is a clear sign of failure; on
// success `*problem` is left alone.
QJsonObject EncodeCaseObject(const CaseRecord& record, QString* problem) {
    // The first fault found, whether a text too long or a date out of range; later ones do not
    // replace it.
    QString tooLong;
    auto put = [&](QJsonObject& section, QLatin1StringView sectionName,
                   const CaseTextEntry& entry) {
        const QString text = CaseText(record.*entry.member);
        // Measured on the decoded text, which is what the reader will measure. A text that is too
        // long is still inserted, but the whole object is thrown away at the end.
        if (text.size() > kMaxCaseTextLength && tooLong.isEmpty())
            tooLong = TooLong(Joined(sectionName, QLatin1StringView(entry.fileKey)), text.size());
        section.insert(QLatin1StringView(entry.fileKey), text);
    };

    QJsonObject particulars;
    for (const CaseTextEntry& entry : kCaseTexts) {
        if (entry.section == CaseSection::Particulars)
            put(particulars, kParticularsKey, entry);
    }
    if (!IsShownDate(record.date) && tooLong.isEmpty())
        tooLong = DateOutOfRange(record.date);
    particulars.insert(kDateKey, ToQDate(record.date).toString(Qt::ISODate));

    QJsonArray symptoms;
    QJsonArray constitution;
    // Labels are written and not positions, so the catalogue can be reordered without changing
    // what a saved file says, whereas a changed label makes older files name an unknown
    // indication. The lists follow the catalogue's order, whatever order the boxes were ticked in.
    for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
        if (!record.ticks[i])
            continue;
        const Indication& indication = IndicationCatalogue[i];
        (indication.kind == IndicationKind::Symptom ? symptoms : constitution)
            .append(FileLabel(indication));
    }
    QJsonObject indications;
    indications.insert(kSymptomsKey, symptoms);
    indications.insert(kConstitutionKey, constitution);

    QJsonObject result;
    result.insert(kAnalyzedKey, record.analysisDone);
    for (const CaseTextEntry& entry : kCaseTexts) {
        if (entry.section == CaseSection::Result)
            put(result, kResultKey, entry);
    }

    // Checked before the root is put together, so no caller receives part of a case.
    if (!tooLong.isEmpty()) {
        if (problem)
            *problem = tooLong;
        return {};
    }
    // Keys are written in alphabetical order; "format" comes first, so every case file starts
    // with the same bytes.
    QJsonObject root;
    root.insert(kFormatKey, kFormatName);
    root.insert(kVersionKey, kCaseFileVersion);
    root.insert(kParticularsKey, particulars);
    root.insert(kIndicationsKey, indications);
    root.insert(kResultKey, result);
    return root;
}

QByteArray EncodeCaseFile(const CaseRecord& record, QString* problem) {
    const QJsonObject root = EncodeCaseObject(record, problem);
    // EncodeCaseObject has already set the problem.
    if (root.isEmpty())
        return {};
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Control characters become six-byte escapes, so a case within every text limit could
    // still come out larger than the reader takes.
    if (bytes.size() > kMaxCaseFileBytes) {
        if (problem)
            *problem = QStringLiteral("the case would take %1 bytes, and a case file holds at "
                                      "most %2")
                           .arg(bytes.size())
                           .arg(kMaxCaseFileBytes);
        return {};
    }
    return bytes;
}

DecodedCaseFile DecodeCaseFile(const QByteArray& bytes) {
    DecodedCaseFile decoded;
    // Settled before the parser runs, which would call an empty file cut short.
    if (bytes.isEmpty()) {
        decoded.outcome = DecodedCaseFile::Outcome::Empty;
        return decoded;
    }
    // Also resets the record, so a refusal carries a reason and no case data.
    auto refuse = [&decoded](const QString& reason) {
        decoded.outcome = DecodedCaseFile::Outcome::Refused;
        decoded.reason = reason;
        decoded.record = {};
        return decoded;
    };
    // Tested before parsing, so the work done on a file is bounded. The limit is the one
    // EncodeCaseFile keeps to.
    if (bytes.size() > kMaxCaseFileBytes)
        return refuse(QStringLiteral("it is larger than any case file can be"));

    QJsonObject root;
    QString reason;
    if (!ParseStrictJson(bytes, &root, &reason)) {
        // Bytes that do not parse and do not look like a case are foreign and get no reason; a
        // damaged case gets the parser's. Well-formed JSON of another kind passes this point and
        // is recognised as foreign by DecodeCaseObject.
        if (!LooksLikeACase(bytes)) {
            decoded.outcome = DecodedCaseFile::Outcome::Foreign;
            return decoded;
        }
        return refuse(reason);
    }
    return DecodeCaseObject(root);
}

// Checks from the outside in: the format, then the version, then the contents. A file from a newer
// version is thus told so, and not that it holds an unknown entry.
DecodedCaseFile DecodeCaseObject(const QJsonObject& root) {
    DecodedCaseFile decoded;
    auto refuse = [&decoded](const QString& reason) {
        decoded.outcome = DecodedCaseFile::Outcome::Refused;
        decoded.reason = reason;
        return decoded;
    };
    if (root.value(kFormatKey).toString() != kFormatName) {
        decoded.outcome = DecodedCaseFile::Outcome::Foreign;
        return decoded;
    }
    const QJsonValue version = root.value(kVersionKey);
    const double number = version.toDouble(-1);
    // Only whole numbers from 1 up pass. For 1.5, toInt(-1) falls back to -1, which differs from
    // 1.5; a number too large for an int is caught in the same way.
    if (!version.isDouble() || number < 1 || number != static_cast<double>(version.toInt(-1)))
        return refuse(QStringLiteral("it carries no version number this program understands"));
    if (version.toInt() > kCaseFileVersion)
        return refuse(QStringLiteral("it was saved by a newer version of Quendral (case file "
                                     "version %1; this version reads version %2)")
                          .arg(version.toInt())
                          .arg(kCaseFileVersion));

    Reader reader;
    // Filled apart from the result and moved into it only when every check has passed.
    CaseRecord record;
    const QString known[] = {kFormatKey, kVersionKey, kParticularsKey, kIndicationsKey, kResultKey};
    // The chain stops at the first failure, so the reason belongs to that one. The root's own keys
    // are checked last, after its three sections have been found.
    if (!ReadParticulars(root, &record, reader) || !ReadIndications(root, &record, reader) ||
        !ReadResult(root, &record, reader) || !reader.OnlyKnownKeys(root, QString(), known))
        return refuse(reader.reason);
    decoded.outcome = DecodedCaseFile::Outcome::Case;
    decoded.record = std::move(record);
    return decoded;
}

// Leaves `*root` as it was on failure; `reason` may be null. Depth and number of values are
// limited here, but the size in bytes is left to the caller.
bool ParseStrictJson(QByteArrayView bytes, QJsonObject* root, QString* reason) {
    StrictJsonReader reader(bytes);
    QJsonObject object;
    if (!reader.Document(&object)) {
        if (reason)
            *reason = reader.reason;
        return false;
    }
    *root = std::move(object);
    return true;
}

QString CaseText(const std::string& text) {
    // By default the decoder drops a byte-order mark at the start of a text. The flag keeps it as
    // a character, so a text that begins with one is not changed by saving. Bytes that are not
    // UTF-8 become replacement characters.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace quendral

// Cost of keeping a case: turning it into the file's text and back, and the whole Save and Open
// of the document, written atomically and flushed to the disk.
// Run: build/default/bench/case_file_benchmark

#include "QuendralDoc.h"
#include "shell/CaseFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quendral;

// A case as large as an ordinary one gets: every particular filled in, half the indications
// ticked, analysed, the glossary on the sheet.
CaseRecord BusyCase() {
    CaseRecord record = FreshCase({2026, 12, 16});
    record.caseNumber = "2026/117";
    record.patientName = "Łukasz Żółć-O'Brien";
    record.age = "34";
    record.height = "182 cm";
    record.weight = "78 kg";
    record.address = "Ulica Długa 5, 80-831 Gdańsk";
    record.homePhone = "+48 58 555 01 23 ext. 4";
    record.email = "lukasz@example.org";
    record.analyzedBy = "Dr. A. Smith";
    record.prescription = std::string(600, 'p');
    for (std::size_t i = 0; i < record.ticks.size(); i += 2)
        record.ticks[i] = true;
    record.analysisDone = true;
    record.symptomsSelected = "66";
    record.analysisResult = "Sulphur 30C\r\nCalcarea Carb 200C\r\nLycopodium 30C\r\n";
    record.psoraScore = "20";
    record.syphilisScore = "17";
    record.sycosisScore = "21";
    record.tubercularScore = "10";
    record.glossary = std::string(2400, 'g');
    return record;
}

void BM_EncodeCase(benchmark::State& state) {
    const CaseRecord record = BusyCase();
    QString problem;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeCaseFile(record, &problem));
}
BENCHMARK(BM_EncodeCase);

void BM_DecodeCase(benchmark::State& state) {
    QString problem;
    const QByteArray bytes = EncodeCaseFile(BusyCase(), &problem);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeCaseFile(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeCase);

// File > Save of a titled case: encode, write a temporary file, flush it, rename it.
void BM_SaveCase(benchmark::State& state) {
    QTemporaryDir folder;
    CQuendralDoc document;
    document.SetCase(BusyCase());
    const QString path = folder.filePath(QStringLiteral("jones.doc"));
    QString error;
    for (auto _ : state) {
        if (!document.OnSaveDocument(path, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_SaveCase)->Unit(benchmark::kMillisecond);

// File > Open of that case: read, parse, check every entry.
void BM_OpenCase(benchmark::State& state) {
    QTemporaryDir folder;
    CQuendralDoc document;
    document.SetCase(BusyCase());
    const QString path = folder.filePath(QStringLiteral("jones.doc"));
    QString error;
    if (!document.OnSaveDocument(path, &error))
        state.SkipWithError(qPrintable(error));
    for (auto _ : state) {
        if (!document.OnOpenDocument(path, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_OpenCase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

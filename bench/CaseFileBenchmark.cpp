// Cost of keeping a case: turning it into the file's text and back, and the whole Save and Open
// of the document, written atomically and flushed to the disk; and the worst a file within the
// limits can cost to open, in time and in memory.
// Run: build/default/bench/case_file_benchmark
// The memory figures are the process's own (its peak set back before the decode), so run a
// memory benchmark alone for a clean figure: --benchmark_filter=Largest

#include "store/CaseFile.h"
#include "store/CaseFileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>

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

// Resident memory of the process in bytes: "VmRSS" now, or "VmHWM", the peak since the last
// ResetPeakMemory().
double Memory(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1)
                       .trimmed()
                       .split(' ')
                       .front()
                       .toDouble() *
                   1024;
    }
    return 0;
}
// Sets the peak back to what the process holds now. Memory that the heap keeps for later use
// goes back to the system first (and large blocks always will), or a decode reusing it would
// seem to take none.
void ResetPeakMemory() {
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The largest file the limits allow, and the slowest to read: every text at its limit in
// control characters (each a six-byte escape), every indication ticked, and blanks after the
// first brace up to the file's limit.
QByteArray LargestCaseFile() {
    CaseRecord record = BusyCase();
    std::string controls(static_cast<std::size_t>(kMaxCaseTextLength), '\0');
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i] = static_cast<char>(1 + i % 31);
    for (std::string CaseRecord::*text :
         {&CaseRecord::caseNumber, &CaseRecord::patientName, &CaseRecord::age, &CaseRecord::height,
          &CaseRecord::weight, &CaseRecord::address, &CaseRecord::homePhone, &CaseRecord::email,
          &CaseRecord::analyzedBy, &CaseRecord::prescription, &CaseRecord::symptomsSelected,
          &CaseRecord::analysisResult, &CaseRecord::psoraScore, &CaseRecord::syphilisScore,
          &CaseRecord::sycosisScore, &CaseRecord::tubercularScore, &CaseRecord::glossary})
        record.*text = controls;
    record.ticks.fill(true);
    QString problem;
    QByteArray bytes = EncodeCaseFile(record, &problem);
    bytes.insert(1, QByteArray(kMaxCaseFileBytes - bytes.size(), ' '));
    return bytes;
}

void BM_DecodeLargestCase(benchmark::State& state) {
    const QByteArray bytes = LargestCaseFile();
    if (bytes.size() != kMaxCaseFileBytes ||
        DecodeCaseFile(bytes).outcome != DecodedCaseFile::Outcome::Case)
        state.SkipWithError("the largest case does not open");
    ResetPeakMemory();
    const double before = Memory("VmRSS:");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeCaseFile(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MiB"] = double(bytes.size()) / (1024 * 1024);
    state.counters["decode_peak_MiB"] = (Memory("VmHWM:") - before) / (1024 * 1024);
}
BENCHMARK(BM_DecodeLargestCase)->Unit(benchmark::kMillisecond);

// A file of one label as long as the file's limit allows: refused without comparing it with
// the catalogue.
void BM_DecodeLongestLabel(benchmark::State& state) {
    QString problem;
    QByteArray bytes = EncodeCaseFile(FreshCase({2026, 12, 16}), &problem);
    const QByteArray list = "\"symptoms\": [";
    const qsizetype at = bytes.indexOf(list) + list.size();
    const qsizetype room = kMaxCaseFileBytes - bytes.size() - 2;
    bytes.insert(at, '"' + QByteArray(room, '3') + '"');
    if (bytes.size() != kMaxCaseFileBytes ||
        DecodeCaseFile(bytes).outcome != DecodedCaseFile::Outcome::Refused)
        state.SkipWithError("the label is not refused");
    ResetPeakMemory();
    const double before = Memory("VmRSS:");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeCaseFile(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["decode_peak_MiB"] = (Memory("VmHWM:") - before) / (1024 * 1024);
}
BENCHMARK(BM_DecodeLongestLabel)->Unit(benchmark::kMillisecond);

// File > Save of a titled case: encode, write a temporary file, flush it, rename it.
void BM_SaveCase(benchmark::State& state) {
    QTemporaryDir folder;
    CaseFileStore store;
    const CaseRecord busy = BusyCase();
    const QString path = folder.filePath(QStringLiteral("jones.doc"));
    for (auto _ : state) {
        if (const StoreResult saved = store.Save(path, busy); !saved)
            state.SkipWithError(qPrintable(saved.reason));
    }
}
BENCHMARK(BM_SaveCase)->Unit(benchmark::kMillisecond);

// File > Open of that case: read, parse, check every entry.
void BM_OpenCase(benchmark::State& state) {
    QTemporaryDir folder;
    CaseFileStore store;
    const QString path = folder.filePath(QStringLiteral("jones.doc"));
    if (const StoreResult saved = store.Save(path, BusyCase()); !saved)
        state.SkipWithError(qPrintable(saved.reason));
    for (auto _ : state) {
        if (const LoadedCase loaded = store.Load(path); !loaded.Loaded())
            state.SkipWithError(qPrintable(loaded.reason));
    }
}
BENCHMARK(BM_OpenCase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

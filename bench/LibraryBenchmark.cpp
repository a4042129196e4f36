// The case library at the size of a busy practice: 10,000 patients with 50,000 visits, made once
// per run at the cheapest key cost (so unlocking measures everything but the key derivation,
// which crypto_benchmark measures at the machine's cost). Each visit is as large as an ordinary
// one gets: half the indications ticked, analysed, a long prescription and the glossary.
// Run: build/default/bench/library_benchmark

#include "PracticeNames.h"
#include "crypto/PassphraseKdf.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"
#include "store/PatientSearch.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace {

using namespace quendral;
using namespace quendral::store;

constexpr int kPatients = 10000;
constexpr int kVisitsEach = 5;
const QString kPassphrase = QStringLiteral("benchmark passphrase");

crypto::SecretBytes Secret() {
    auto secret = PassphraseFromText(kPassphrase);
    if (!secret)
        std::abort();
    return std::move(secret).Value();
}

PatientParticulars Particulars(int n) {
    PatientParticulars particulars;
    particulars.caseNumber = "2026/" + std::to_string(10000 + n);
    particulars.name = bench::PatientName(n);
    particulars.address = "Long Street " + std::to_string(n) + ", 80-831 Gdańsk";
    particulars.telephone = "+48 58 555 " + std::to_string(n);
    particulars.email = "patient" + std::to_string(n) + "@example.org";
    return particulars;
}

VisitContent Content(int n) {
    VisitContent visit;
    visit.date = {2020 + n % 7, 1 + n % 12, 1 + n % 28};
    visit.age = std::to_string(20 + n % 60);
    visit.height = "182 cm";
    visit.weight = "78 kg";
    visit.analyzedBy = "Dr. A. Smith";
    visit.prescription = std::string(600, 'p');
    for (std::size_t i = std::size_t(n) % 2; i < visit.ticks.size(); i += 2)
        visit.ticks[i] = true;
    visit.analysisDone = true;
    visit.symptomsSelected = "66";
    visit.analysisResult = "Sulphur 30C\r\nCalcarea Carb 200C\r\nLycopodium 30C\r\n";
    visit.psoraScore = "20";
    visit.syphilisScore = "17";
    visit.sycosisScore = "21";
    visit.tubercularScore = "10";
    visit.glossary = std::string(2400, 'g');
    return visit;
}

struct GeneratedLibrary {
    QTemporaryDir folder;
    QString location;
    std::vector<VisitId> visits;
};

GeneratedLibrary& Library() {
    // Removed with its folder when the run ends.
    static const std::unique_ptr<GeneratedLibrary> generated = [] {
        auto made = std::make_unique<GeneratedLibrary>();
        // QUENDRAL_BENCH_LIBRARY names another place, such as an empty database on a server
        // (postgresql://...), to measure the same operations there.
        made->location = qEnvironmentVariable("QUENDRAL_BENCH_LIBRARY");
        if (made->location.isEmpty())
            made->location = made->folder.filePath(QStringLiteral("library.sqlite"));
        auto created = CaseLibrary::Create(made->location, Secret(), crypto::kCheapestKdfCost);
        if (!created)
            std::abort();
        CaseLibrary& library = *created.Value().library;
        for (int p = 0; p < kPatients; ++p) {
            if (p % 1000 == 0 && (p == 0 || library.CommitBatch()) && !library.BeginBatch())
                std::abort();
            const auto patient = library.AddPatient(Particulars(p));
            if (!patient)
                std::abort();
            for (int v = 0; v < kVisitsEach; ++v) {
                const auto visit =
                    library.AddVisit(patient.Value().id, Content(p * kVisitsEach + v));
                if (!visit)
                    std::abort();
                made->visits.push_back(visit.Value().id);
            }
        }
        if (!library.CommitBatch())
            std::abort();
        return made;
    }();
    return *generated;
}

std::unique_ptr<CaseLibrary> Unlocked() {
    auto opened = CaseLibrary::Open(Library().location);
    if (!opened || !opened.Value()->Unlock(Secret()))
        std::abort();
    return std::move(opened).Value();
}

// What the window does on unlocking: open, unlock, read every patient and visit summary, and
// fold every name for the search.
void BM_UnlockAndList(benchmark::State& state) {
    Library();
    for (auto _ : state) {
        auto library = Unlocked();
        const auto overview = library->Overview();
        if (!overview || overview.Value().visits.size() != std::size_t{kPatients * kVisitsEach})
            state.SkipWithError("the library did not list whole");
        std::vector<SearchKey> keys;
        keys.reserve(overview.Value().patients.size());
        for (const PatientEntry& entry : overview.Value().patients) {
            const PatientParticulars& particulars = entry.patient.particulars;
            keys.push_back(MakeSearchKey(QString::fromStdString(particulars.name),
                                         QString::fromStdString(particulars.caseNumber)));
        }
        benchmark::DoNotOptimize(keys);
    }
    state.counters["patients"] = kPatients;
    state.counters["visits"] = kPatients * kVisitsEach;
}
BENCHMARK(BM_UnlockAndList)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke of the instant search over every patient, typing "lindstr" letter by letter.
void BM_SearchKeystroke(benchmark::State& state) {
    auto library = Unlocked();
    const auto overview = library->Overview();
    std::vector<SearchKey> keys;
    for (const PatientEntry& entry : overview.Value().patients)
        keys.push_back(MakeSearchKey(QString::fromStdString(entry.patient.particulars.name),
                                     QString::fromStdString(entry.patient.particulars.caseNumber)));
    const QString typed = QStringLiteral("Lindstr");
    qsizetype length = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        found = FindPatients(keys, QStringView(typed).first(length)).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// Opening a visit into the sheet: its body, its patient.
void BM_OpenVisit(benchmark::State& state) {
    auto library = Unlocked();
    const std::vector<VisitId>& visits = Library().visits;
    std::mt19937 random(7);
    for (auto _ : state) {
        const auto stored = library->LoadVisit(visits[random() % visits.size()]);
        if (!stored)
            state.SkipWithError("a visit did not open");
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(BM_OpenVisit)->Unit(benchmark::kMicrosecond);

// The same after the practitioner paused: on a server, the connection is first asked whether it
// is still there (a round trip), which calls in quick succession are spared.
void BM_OpenVisitAfterAPause(benchmark::State& state) {
    auto library = Unlocked();
    const std::vector<VisitId>& visits = Library().visits;
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        state.ResumeTiming();
        const auto stored = library->LoadVisit(visits[random() % visits.size()]);
        if (!stored)
            state.SkipWithError("a visit did not open");
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(BM_OpenVisitAfterAPause)->Unit(benchmark::kMicrosecond)->Iterations(10);

// Saving a changed visit: sealed again and written in one transaction, synced to the disk.
void BM_SaveVisit(benchmark::State& state) {
    auto library = Unlocked();
    Visit visit = library->LoadVisit(Library().visits[4242]).Value().visit;
    int n = 0;
    for (auto _ : state) {
        visit.content.age = std::to_string(++n);
        const auto saved = library->SaveVisit(visit);
        if (!saved) {
            state.SkipWithError("the visit was not saved");
            break;
        }
        visit = saved.Value();
    }
}
BENCHMARK(BM_SaveVisit)->Unit(benchmark::kMillisecond);

// A backup of the whole library, read in one transaction and written as an encrypted stream
// into memory (the command line then writes it through the atomic writer).
void BM_Backup(benchmark::State& state) {
    auto library = Unlocked();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const auto written = library->WriteBackup([&](crypto::ByteView piece) {
            bytes += piece.size();
            return true;
        });
        if (!written)
            state.SkipWithError("the backup was not written");
    }
    state.counters["MiB"] = double(bytes) / (1 << 20);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Checking a backup whole, as --verify-backup does: the library rebuilt in a temporary folder
// and every patient and visit opened (after the key derivation, at the cheapest cost here).
void BM_VerifyBackup(benchmark::State& state) {
    auto library = Unlocked();
    QByteArray backup;
    if (!library->WriteBackup([&](crypto::ByteView piece) {
            backup.append(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
            return true;
        }))
        state.SkipWithError("the backup was not written");
    library.reset();
    const auto passphrase = Secret();
    for (auto _ : state) {
        qsizetype at = 0;
        const auto verified = CaseLibrary::RestoreBackup(
            QString(),
            [&](std::span<unsigned char> into) -> std::optional<std::size_t> {
                const qsizetype n = std::min<qsizetype>(qsizetype(into.size()), backup.size() - at);
                std::memcpy(into.data(), backup.constData() + at, std::size_t(n));
                at += n;
                return std::size_t(n);
            },
            {&passphrase, nullptr}, false);
        if (!verified || verified.Value().visits != kPatients * kVisitsEach)
            state.SkipWithError("the backup did not verify");
    }
}
BENCHMARK(BM_VerifyBackup)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

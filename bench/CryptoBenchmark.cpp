// Cost of the library's cryptography. Run: build/default/bench/crypto_benchmark

#include "crypto/BackupStream.h"
#include "crypto/PassphraseKdf.h"
#include "crypto/RecoveryCode.h"
#include "crypto/SealedRecord.h"
#include "crypto/WrappedKey.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace quendral::crypto;

constexpr std::size_t kRecordSize = 2048;
constexpr std::size_t kMiB = std::size_t{1} << 20;

LibraryKey Key() {
    auto key = LibraryKey::Generate();
    if (!key)
        std::abort();
    return std::move(*key);
}

// What an unlock costs at the cost this machine is tuned to; the counters show that cost.
void BM_Argon2idAtTunedCost(benchmark::State& state) {
    static const std::optional<KdfCost> kCost = TuneKdfCost();
    const auto passphrase = SecretBytes::CopyOf(std::string_view("a practitioner's passphrase"));
    if (!kCost || !passphrase) {
        state.SkipWithError("no tuned cost");
        return;
    }
    const Salt salt{};
    for (auto _ : state)
        benchmark::DoNotOptimize(DerivePassphraseKey(*passphrase, salt, *kCost, kLibraryKeySize));
    state.counters["opsLimit"] = static_cast<double>(kCost->opsLimit);
    state.counters["memMiB"] = static_cast<double>(kCost->memLimit) / kMiB;
}
BENCHMARK(BM_Argon2idAtTunedCost)->Unit(benchmark::kMillisecond)->Iterations(3);

Bytes VisitBinding() {
    AssociatedData binding;
    binding.Text("visits").Number(41).Number(7).Number(3).Text("record").Text("library-id");
    return {binding.View().begin(), binding.View().end()};
}

void BM_SealRecord2KiB(benchmark::State& state) {
    const LibraryKey key = Key();
    const Bytes plain(kRecordSize, 'v');
    const Bytes binding = VisitBinding();
    for (auto _ : state)
        benchmark::DoNotOptimize(SealRecord(key, plain, binding));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecordSize));
}
BENCHMARK(BM_SealRecord2KiB);

void BM_OpenRecord2KiB(benchmark::State& state) {
    const LibraryKey key = Key();
    const Bytes binding = VisitBinding();
    const Bytes sealed = SealRecord(key, Bytes(kRecordSize, 'v'), binding);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenRecord(key, sealed, binding));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecordSize));
}
BENCHMARK(BM_OpenRecord2KiB);

// From the code as typed to the library key.
void BM_UnwrapRecoveryCode(benchmark::State& state) {
    const LibraryKey key = Key();
    const auto code = RecoveryCode::Generate();
    const KeySlot slot{"library-id", "recovery"};
    const auto wrapped = code ? WrapWithRecoveryCode(key, *code, slot) : std::nullopt;
    const auto text = code ? code->Text() : std::nullopt;
    if (!wrapped || !text) {
        state.SkipWithError("no recovery code");
        return;
    }
    for (auto _ : state) {
        auto parsed = RecoveryCode::Parse(text->Text());
        benchmark::DoNotOptimize(UnwrapWithRecoveryCode(*wrapped, slot, parsed.Value()));
    }
}
BENCHMARK(BM_UnwrapRecoveryCode)->Unit(benchmark::kMicrosecond);

// One MiB of records of the given size per iteration, written into memory.
void BM_BackupWritePerMiB(benchmark::State& state) {
    const LibraryKey key = Key();
    const auto recordSize = static_cast<std::size_t>(state.range(0));
    const Bytes record(recordSize, 'r');
    Bytes out;
    out.reserve(2 * kMiB);
    for (auto _ : state) {
        out.clear();
        auto writer = BackupWriter::Start(key, Bytes(200, 'h'), [&out](ByteView bytes) {
            Append(out, bytes);
            return true;
        });
        for (std::size_t written = 0; written < kMiB; written += recordSize)
            benchmark::DoNotOptimize(writer.Value().Add(record));
        benchmark::DoNotOptimize(writer.Value().Finish());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kMiB));
}
BENCHMARK(BM_BackupWritePerMiB)->Arg(2048)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_BackupReadPerMiB(benchmark::State& state) {
    const LibraryKey key = Key();
    const auto recordSize = static_cast<std::size_t>(state.range(0));
    Bytes backup;
    {
        auto writer = BackupWriter::Start(key, Bytes(200, 'h'), [&backup](ByteView bytes) {
            Append(backup, bytes);
            return true;
        });
        for (std::size_t written = 0; written < kMiB; written += recordSize)
            (void)writer.Value().Add(Bytes(recordSize, 'r'));
        (void)writer.Value().Finish();
    }
    for (auto _ : state) {
        std::size_t at = 0;
        auto reader = BackupReader::Open([&](std::span<unsigned char> into) {
            const std::size_t count = std::min(into.size(), backup.size() - at);
            std::copy_n(backup.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
            at += count;
            return std::optional<std::size_t>(count);
        });
        if (reader.Value().Unlock(key)) {
            state.SkipWithError("backup refused");
            return;
        }
        while (true) {
            auto next = reader.Value().Next();
            if (!next || !next.Value())
                break;
            benchmark::DoNotOptimize(next.Value());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kMiB));
}
BENCHMARK(BM_BackupReadPerMiB)->Arg(2048)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace

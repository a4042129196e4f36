#include "crypto/BackupStream.h"

#include "CryptoTestSupport.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace quendral::crypto {
namespace {

using test::NewKey;
using test::ToBytes;

// Reads bytes a few at a time, as a file or pipe may hand them over.
ByteSource SourceOf(const Bytes& bytes, std::size_t chunk = 7) {
    return [&bytes, chunk, at = std::size_t{0}](std::span<unsigned char> into) mutable {
        const std::size_t count = std::min({chunk, into.size(), bytes.size() - at});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
        at += count;
        return std::optional<std::size_t>(count);
    };
}

struct ReadBack {
    std::optional<BackupError> error;
    Bytes header;
    std::vector<Bytes> records;
};

ReadBack ReadAll(const Bytes& backup, const LibraryKey& key, std::size_t chunk = 7) {
    ReadBack out;
    auto reader = BackupReader::Open(SourceOf(backup, chunk));
    if (!reader) {
        out.error = reader.Error();
        return out;
    }
    if ((out.error = reader.Value().Unlock(key)))
        return out;
    out.header.assign(reader.Value().Header().begin(), reader.Value().Header().end());
    while (true) {
        auto next = reader.Value().Next();
        if (!next) {
            out.error = next.Error();
            return out;
        }
        if (!next.Value())
            return out;
        out.records.push_back(std::move(*next.Value()));
    }
}

class BackupStreamTest : public testing::Test {
protected:
    // The backup and where each of its record frames begins; the last is the final message.
    Bytes Write(const std::vector<Bytes>& records) {
        Bytes out;
        m_frames.clear();
        auto writer = BackupWriter::Start(m_key, m_header, [&out](ByteView bytes) {
            Append(out, bytes);
            return true;
        });
        EXPECT_TRUE(writer);
        for (const Bytes& record : records) {
            m_frames.push_back(out.size());
            EXPECT_EQ(writer.Value().Add(record), std::nullopt);
        }
        m_frames.push_back(out.size());
        EXPECT_EQ(writer.Value().Finish(), std::nullopt);
        return out;
    }

    LibraryKey m_key = NewKey();
    Bytes m_header = ToBytes("wrapped keys of the library");
    std::vector<Bytes> m_records = {ToBytes("patient 1"), Bytes{}, Bytes(3000, 0x5A),
                                    ToBytes("visit 4")};
    std::vector<std::size_t> m_frames;
};

TEST_F(BackupStreamTest, GivesBackTheHeaderAndEveryRecordInOrder) {
    for (const auto& records : {m_records, std::vector<Bytes>{}}) {
        const ReadBack back = ReadAll(Write(records), m_key);
        EXPECT_EQ(back.error, std::nullopt);
        EXPECT_EQ(back.header, m_header);
        EXPECT_EQ(back.records, records);
    }
}

TEST_F(BackupStreamTest, ShowsTheHeaderBeforeUnlockingAndAuthenticatesItThen) {
    Bytes backup = Write(m_records);
    auto reader = BackupReader::Open(SourceOf(backup));
    ASSERT_TRUE(reader);
    EXPECT_EQ(Bytes(reader.Value().Header().begin(), reader.Value().Header().end()), m_header);
    EXPECT_EQ(reader.Value().Next().Error(), BackupError::Closed); // not before Unlock

    // The header is readable in the clear, so it is the first thing someone would edit.
    const auto at = std::search(backup.begin(), backup.end(), m_header.begin(), m_header.end());
    ASSERT_NE(at, backup.end());
    *at ^= 0x20;
    EXPECT_EQ(ReadAll(backup, m_key).error, BackupError::Damaged);
}

TEST_F(BackupStreamTest, AnotherLibrarysKeyIsToldAndTheRightOneMayFollow) {
    const Bytes backup = Write(m_records);
    auto reader = BackupReader::Open(SourceOf(backup));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.Value().Unlock(NewKey()), BackupError::WrongKey);
    EXPECT_EQ(reader.Value().Unlock(m_key), std::nullopt);
    EXPECT_TRUE(reader.Value().Next());
}

struct Damage {
    const char* name;
    // Changes the backup; frames are where each record frame begins, the final one last.
    std::function<void(Bytes& backup, const std::vector<std::size_t>& frames)> apply;
    BackupError error;
};

class BackupStreamRefuses : public BackupStreamTest, public testing::WithParamInterface<Damage> {};

TEST_P(BackupStreamRefuses, DamagedBackup) {
    Bytes backup = Write(m_records);
    GetParam().apply(backup, m_frames);
    const LibraryKey otherLibrary = NewKey();
    const bool wrongKey = GetParam().error == BackupError::WrongKey;
    EXPECT_EQ(ReadAll(backup, wrongKey ? otherLibrary : m_key).error, GetParam().error);
}

void CutAt(Bytes& b, std::size_t size) {
    b.resize(size);
}

Bytes Frame(const Bytes& b, const std::vector<std::size_t>& frames, std::size_t index) {
    const auto end = index + 1 < frames.size() ? frames[index + 1] : b.size();
    return {b.begin() + static_cast<std::ptrdiff_t>(frames[index]),
            b.begin() + static_cast<std::ptrdiff_t>(end)};
}

using Frames = std::vector<std::size_t>;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BackupStreamRefuses, testing::Values(
    Damage{"CutInMagic",          [](Bytes& b, const Frames&) { CutAt(b, 3); },                     BackupError::Cut},
    Damage{"CutAfterVersion",     [](Bytes& b, const Frames&) { CutAt(b, 8); },                     BackupError::Cut},
    Damage{"CutInHeader",         [](Bytes& b, const Frames&) { CutAt(b, 20); },                    BackupError::Cut},
    Damage{"CutInSealedKey",      [](Bytes& b, const Frames& f) { CutAt(b, f[0] - 10); },           BackupError::Cut},
    Damage{"CutBeforeRecords",    [](Bytes& b, const Frames& f) { CutAt(b, f[0]); },                BackupError::Cut},
    Damage{"CutBetweenRecords",   [](Bytes& b, const Frames& f) { CutAt(b, f[2]); },                BackupError::Cut},
    Damage{"CutInRecordLength",   [](Bytes& b, const Frames& f) { CutAt(b, f[2] + 2); },            BackupError::Cut},
    Damage{"CutInRecord",         [](Bytes& b, const Frames& f) { CutAt(b, f[2] + 100); },          BackupError::Cut},
    Damage{"CutBeforeFinal",      [](Bytes& b, const Frames& f) { CutAt(b, f.back()); },            BackupError::Cut},
    Damage{"LastByteCut",         [](Bytes& b, const Frames&) { b.pop_back(); },                    BackupError::Cut},
    Damage{"ByteAppended",        [](Bytes& b, const Frames&) { b.push_back(0); },                  BackupError::TrailingBytes},
    Damage{"FinalRepeated",       [](Bytes& b, const Frames& f) { Append(b, Frame(b, f, f.size() - 1)); }, BackupError::TrailingBytes},
    Damage{"RecordFlipped",       [](Bytes& b, const Frames& f) { b[f[2] + 10] ^= 0x01; },          BackupError::Damaged},
    Damage{"RecordLengthFlipped", [](Bytes& b, const Frames& f) { b[f[2]] ^= 0x01; },               BackupError::Damaged},
    Damage{"FinalFlipped",        [](Bytes& b, const Frames& f) { b[f.back() + 5] ^= 0x01; },       BackupError::Damaged},
    Damage{"SealedKeyFlipped",    [](Bytes& b, const Frames& f) { b[f[0] - 1] ^= 0x01; },           BackupError::Damaged},
    Damage{"RecordDropped",       [](Bytes& b, const Frames& f) {
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(f[1]), b.begin() + static_cast<std::ptrdiff_t>(f[2])); }, BackupError::Damaged},
    Damage{"RecordRepeated",      [](Bytes& b, const Frames& f) {
        const Bytes record = Frame(b, f, 1);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(f[2]), record.begin(), record.end()); }, BackupError::Damaged},
    Damage{"RecordsSwapped",      [](Bytes& b, const Frames& f) {
        Bytes swapped(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(f[0]));
        Append(swapped, Frame(b, f, 1));
        Append(swapped, Frame(b, f, 0));
        Append(swapped, ByteView(b).subspan(f[2]));
        b = swapped; }, BackupError::Damaged},
    Damage{"WrongKey",            [](Bytes&, const Frames&) {},                                     BackupError::WrongKey},
    Damage{"UnknownVersion",      [](Bytes& b, const Frames&) { b[7] = 2; },                        BackupError::UnknownVersion},
    Damage{"NotABackup",          [](Bytes& b, const Frames&) { b[0] = 'X'; },                      BackupError::NotABackup},
    Damage{"Empty",               [](Bytes& b, const Frames&) { b.clear(); },                       BackupError::NotABackup}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

// Whatever byte is altered, the backup never reads through to its end.
TEST_F(BackupStreamTest, RefusesAFlipOfAnyByte) {
    const Bytes backup = Write({ToBytes("patient 1"), Bytes{}, ToBytes("visit 2")});
    for (std::size_t at = 0; at < backup.size(); ++at) {
        Bytes damaged = backup;
        damaged[at] ^= 0x04;
        EXPECT_TRUE(ReadAll(damaged, m_key).error.has_value()) << "byte " << at;
    }
}

TEST_F(BackupStreamTest, WriterStopsAtTheFirstError) {
    int writes = 0;
    auto writer =
        BackupWriter::Start(m_key, m_header, [&writes](ByteView) { return ++writes < 3; });
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer.Value().Add(m_records[0]), std::nullopt);
    EXPECT_EQ(writer.Value().Add(m_records[0]), BackupError::WriteFailed);
    EXPECT_EQ(writer.Value().Add(m_records[0]), BackupError::Closed);
    EXPECT_EQ(writer.Value().Finish(), BackupError::Closed);
    EXPECT_EQ(writes, 3);

    EXPECT_EQ(BackupWriter::Start(m_key, m_header, [](ByteView) { return false; }).Error(),
              BackupError::WriteFailed);
}

TEST_F(BackupStreamTest, WriterDroppedBeforeFinishLeavesACutStream) {
    Bytes out;
    {
        auto writer = BackupWriter::Start(m_key, m_header, [&out](ByteView bytes) {
            Append(out, bytes);
            return true;
        });
        ASSERT_TRUE(writer);
        EXPECT_EQ(writer.Value().Add(m_records[0]), std::nullopt);
    }
    EXPECT_EQ(ReadAll(out, m_key).error, BackupError::Cut);
}

// The writer must not make a backup that its reader refuses: a record at the limit goes
// through, one byte more is refused while writing.
TEST_F(BackupStreamTest, RecordSizeLimitIsTheSameForWriterAndReader) {
    const std::vector<Bytes> largest = {Bytes(kMaxBackupRecordSize, 0x11)};
    EXPECT_EQ(ReadAll(Write(largest), m_key, std::size_t{1} << 20).records, largest);

    auto writer = BackupWriter::Start(m_key, m_header, [](ByteView) { return true; });
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer.Value().Add(Bytes(kMaxBackupRecordSize + 1, 0x11)), BackupError::TooLarge);
}

TEST_F(BackupStreamTest, ReadErrorIsReported) {
    const Bytes backup = Write(m_records);
    std::size_t left = m_frames[1];
    auto inner = SourceOf(backup);
    auto reader =
        BackupReader::Open([&](std::span<unsigned char> into) -> std::optional<std::size_t> {
            if (left == 0)
                return std::nullopt;
            const auto got = inner(into.first(std::min(into.size(), left)));
            left -= *got;
            return got;
        });
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader.Value().Unlock(m_key), std::nullopt);
    EXPECT_TRUE(reader.Value().Next());
    EXPECT_EQ(reader.Value().Next().Error(), BackupError::ReadFailed);
}

} // namespace
} // namespace quendral::crypto

/*
 * Checks the SHA-256 hasher against its library backend at the lengths where padding and block
 * edges change, and checks PartDigests on both backends. The first two tests drive Sha256
 * directly. The last feeds a ByteRing whose lanes come from a PartDigests object. The ring is
 * finished and destroyed before PartDigests::finish is asked for one digest per part and one for
 * the whole.
 */
#include "engine/EngineTestSupport.h"

#include "engine/integrity/PartDigests.h"
#include "engine/integrity/Sha256.h"
#include "engine/io/ByteRing.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// Reference digest from the library backend; every other result here is compared against it.
std::string libraryDigest(const std::string& bytes) {
    Sha256 hash(Sha256::Backend::Library);
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// Part sizes on and off the 64-byte block grid, so that the two interleaved hashes see their
// blocks at different offsets after the first part.
const std::vector<std::size_t> PartSizes = {1, 63, 64, 65, 1000, 0, 4097, 128, 70000, 55, 56};

} // namespace

TEST(Sha256, InstructionsMatchLibraryAtAnyLength) {
    const std::string bytes = scrambledBytes(70000);
    // At 55 bytes the padding and length still fit in one block, but at 56 they spill into a
    // second; 119 and 120 do the same one block later. Zero hashes nothing at all.
    for (const std::size_t length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 4095, 70000}) {
        const std::string prefix = bytes.substr(0, length);
        for (const std::size_t chunk : {1, 63, 64, 65, 777, 70000}) {
            Sha256 fastest;
            // The last chunk is cut to what remains, so block edges fall both inside an update
            // call and between calls.
            for (std::size_t offset = 0; offset < length; offset += chunk)
                fastest.update(prefix.data() + offset, std::min(chunk, length - offset));
            EXPECT_EQ(fastest.hexDigest(), libraryDigest(prefix)) << "length " << length << ", chunks of " << chunk;
        }
    }
    // A fixed expected digest, so this case does not rest on the library backend being right.
    Sha256 million;
    const std::string as(1000000, 'a');
    million.update(as.data(), as.size());
    EXPECT_EQ(million.hexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, BothHashesOfOneStreamMatchSeparateHashesAcrossRestarts) {
    const std::size_t total = std::accumulate(PartSizes.begin(), PartSizes.end(), std::size_t{0});
    const std::string bytes = scrambledBytes(total);
    for (const Sha256::Backend backend : {Sha256::Backend::Fastest, Sha256::Backend::Library}) {
        for (const std::size_t chunk : {1, 64, 777, 100000}) {
            Sha256 partHash(backend);
            Sha256 wholeHash(backend);
            std::size_t offset = 0;
            // Taking partHash's digest must restart it, since each part is compared with a fresh
            // hash of that part alone, while wholeHash runs on unbroken. The zero-size part must
            // give the empty input's digest.
            for (const std::size_t size : PartSizes) {
                for (std::size_t done = 0; done < size; done += std::min(chunk, size - done))
                    Sha256::updateBoth(partHash, wholeHash, bytes.data() + offset + done, std::min(chunk, size - done));
                EXPECT_EQ(partHash.hexDigest(), libraryDigest(bytes.substr(offset, size)))
                    << "part at " << offset << ", chunks of " << chunk;
                offset += size;
            }
            EXPECT_EQ(wholeHash.hexDigest(), libraryDigest(bytes)) << "chunks of " << chunk;
        }
    }
}

// Each later part starts with a header that is not the source's: the parts' digests take it, the
// whole's leaves it out. Small buffers, so that the producer waits for the lanes and a header
// spans buffers.
TEST(PartDigests, EveryPartAndTheWholeOnEitherBackend) {
    const std::size_t total = std::accumulate(PartSizes.begin(), PartSizes.end(), std::size_t{0});
    const std::string bytes = scrambledBytes(total);
    const std::string header = "a header longer than a buffer of the ring, repeated in every later part\n";
    for (const Sha256::Backend backend : {Sha256::Backend::Fastest, Sha256::Backend::Library}) {
        PartDigests digests(DigestKind::Sha256, backend);
        std::vector<std::string> parts;
        {
            // The ring is closed by finish and destroyed at the brace before digests.finish()
            // runs.
            ByteRing ring(digests.lanes(), 3, 64);
            std::size_t offset = 0;
            for (const std::size_t size : PartSizes) {
                parts.push_back(parts.empty() ? std::string() : header);
                // The first part's header is empty. Passing false keeps a header out of the
                // whole's digest but not out of its part's.
                ASSERT_TRUE(ring.put(parts.back().data(), parts.back().size(), false));
                for (std::size_t done = 0; done < size; done += 97) {
                    const std::size_t chunk = std::min<std::size_t>(97, size - done);
                    // 97-byte pieces fall off the 64-byte block grid.
                    ASSERT_TRUE(ring.put(bytes.data() + offset + done, chunk));
                }
                parts.back() += bytes.substr(offset, size);
                // endFile closes the current part, so its digest covers the header plus its bytes.
                ASSERT_TRUE(ring.endFile());
                offset += size;
            }
            ASSERT_EQ(ring.finish().error, 0);
        }
        const std::optional<PartDigests::Digests> done = digests.finish();
        ASSERT_TRUE(done);
        ASSERT_EQ(done->parts.size(), PartSizes.size());
        for (std::size_t index = 0; index < PartSizes.size(); ++index)
            EXPECT_EQ(done->parts[index], libraryDigest(parts[index])) << "part " << index;
        EXPECT_EQ(done->whole, libraryDigest(bytes));
    }
}

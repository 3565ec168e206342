/*
 * Groups part files into sets by the path they share without the part extension, and reports on
 * those sets. partGaps finds the missing numbers of each set, and partRanges folds given parts
 * into consecutive runs. gapListText and fileNameListText render such lists as text, and
 * companionOwner maps a companion file to its original. partsInFolder lists a set's parts from its
 * folder and looks at single entries only when needed.
 */
#include "engine/naming/PartSets.h"

#include "engine/io/FileHandle.h"
#include "engine/io/FolderListing.h"
#include "engine/io/PathNames.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <sys/stat.h>

namespace {

// Ours, then the checksum files other tools leave beside the parts.
constexpr std::string_view CompanionSuffixes[] = {".bat", ".sh", ".sha256", ".sha512", ".sha1", ".md5", ".sfv", ".crc"};

} // namespace

std::string partSetPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // partNumberOf guarantees the name holds a dot, so the path's last dot is the one before the
    // part extension; only '/' separates folders here.
    if (!partNumberOf(name))
        return {};
    return std::string(path.substr(0, path.rfind('.')));
}

std::vector<PartGap> partGaps(const std::vector<RecognisedPart>& parts) {
    std::vector<std::string> setOrder;
    std::map<std::string, std::vector<std::int64_t>> numbersOfSet;
    const std::string* lastSet = nullptr;
    std::vector<std::int64_t>* numbers = nullptr;
    for (const RecognisedPart& part : parts) {
        // Parts of one set mostly come one after another.
        if (!lastSet || *lastSet != part.setPath) {
            auto [entry, added] = numbersOfSet.try_emplace(part.setPath);
            if (added)
                setOrder.push_back(part.setPath);
            // Pointers into a std::map stay valid when later sets are inserted, so a following
            // part of the same set reuses them without a lookup.
            lastSet = &entry->first;
            numbers = &entry->second;
        }
        numbers->push_back(part.number);
    }
    std::vector<PartGap> gaps;
    for (const std::string& setPath : setOrder) {
        std::vector<std::int64_t>& numbers = numbersOfSet[setPath];
        std::sort(numbers.begin(), numbers.end());
        // Example: numbers 1, 2, 5, 7 give the gaps 3–4 and 6–6; the max keeps a duplicate number
        // from lowering expected.
        std::int64_t expected = 1;
        for (const std::int64_t number : numbers) {
            if (number > expected)
                gaps.push_back({setPath, expected, number - 1});
            // A name can carry the highest number there is; nothing comes after it.
            if (number == std::numeric_limits<std::int64_t>::max())
                break;
            expected = std::max(expected, number + 1);
        }
    }
    return gaps;
}

std::string gapListText(const std::vector<PartGap>& gaps, std::size_t maxRanges) {
    std::string text;
    for (std::size_t index = 0; index < gaps.size(); ++index) {
        if (index > 0)
            text += ", ";
        // At maxRanges a "…" follows the separator and the loop stops: twelve gaps with the
        // default give ten ranges, then ", …". A gap of two numbers names both, joined by a comma.
        if (index == maxRanges) {
            text += "…";
            break;
        }
        const PartGap& gap = gaps[index];
        const std::string name = fileNameOf(gap.setPath);
        text += name + PartExtension(gap.first);
        if (gap.last > gap.first)
            text += (gap.last == gap.first + 1 ? ", " : " … ") + name + PartExtension(gap.last);
    }
    return text;
}

std::vector<PartGap> partRanges(const std::vector<std::string>& paths) {
    std::vector<PartGap> ranges;
    for (const std::string& path : paths) {
        const std::optional<std::int64_t> number = partNumberOf(fileNameOf(path));
        if (!number)
            continue;
        std::string setPath = partSetPath(path);
        // Testing last < number first keeps last + 1 from overflowing at the highest 64-bit value.
        // A new set or any skipped number starts a new run, so .001 .002 .004 gives 1–2 and 4–4.
        if (!ranges.empty() && ranges.back().setPath == setPath && ranges.back().last < *number &&
            ranges.back().last + 1 == *number)
            ranges.back().last = *number;
        else
            ranges.push_back({std::move(setPath), *number, *number});
    }
    return ranges;
}

std::string fileNameListText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : ", ") + fileNameOf(path);
    return text;
}

std::string companionOwner(std::string_view path) {
    for (const std::string_view suffix : CompanionSuffixes) {
        // Suffixes are tried in array order; the path must be longer than the suffix, so the owner
        // is never empty and ".md5" alone has none.
        if (path.size() > suffix.size() && path.ends_with(suffix))
            return std::string(path.substr(0, path.size() - suffix.size()));
    }
    return {};
}

FolderParts partsInFolder(const std::string& setPath, bool withSizes) {
    const std::string folder = folderPrefixOf(setPath);
    const std::string name = fileNameOf(setPath);
    FolderParts found;
    const std::string listed = folder.empty() ? "." : folder;
    std::vector<FolderEntry> entries;
    if (const int error = listFolder(listed, entries); error != 0)
        return {{}, error, listed};
    for (const FolderEntry& entry : entries) {
        const std::string& entryName = entry.name;
        // starts_with is a cheap first filter. partSetPath then requires the rest of the name to
        // be exactly a part extension, which also guarantees the partNumberOf dereferences below
        // hold a value.
        if (!entryName.starts_with(name) || partSetPath(entryName) != name)
            continue;
        struct stat status = {};
        const std::string path = folder + entryName;
        if (entry.folder)
            continue;
        // The listing tells a plain file as such; only links, and file systems that do not say,
        // need a look of their own. A look costs as much as the copy of a small part.
        if (entry.plainFile && !withSizes) {
            found.parts.push_back({path, *partNumberOf(entryName), setPath, 0});
            continue;
        }
        // This is reached for entries not known as plain files, or when sizes are wanted; stat
        // follows links, so a link to a folder is skipped by S_ISDIR.
        if (::stat(path.c_str(), &status) != 0) {
            // A dangling link is a part that cannot be read; the join says so when it gets there.
            if (errno != ENOENT)
                return {{}, errno, path};
            status = {};
        } else if (S_ISDIR(status.st_mode)) {
            continue;
        }
        found.parts.push_back({path, *partNumberOf(entryName), setPath, status.st_size});
    }
    // A folder holds at most one name per number, since partNumberOf accepts a single written
    // form, so the unstable sort still gives one order.
    std::sort(found.parts.begin(), found.parts.end(),
              [](const RecognisedPart& a, const RecognisedPart& b) { return a.number < b.number; });
    return found;
}

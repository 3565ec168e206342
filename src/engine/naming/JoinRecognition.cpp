/*
 * Turns the list the user offers into a join plan. consider picks the selected items, or all of
 * them, records those whose names carry a part number, and sets apart the companion files of those
 * originals. planJoin then orders the parts by number, finds gaps and numbers held twice, and
 * decides whether the order is clear and whether to ask. It fills the join list with either the
 * ordered parts or every considered file. defaultJoinOutputName proposes the output name from the
 * first entry.
 */
#include "engine/naming/JoinRecognition.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// files points into the caller's listItems, so a Considered must not outlive them; parts and
// companions hold copies.
struct Considered {
    std::vector<const JoinCandidate*> files;
    std::vector<RecognisedPart> parts; // in list order
    std::vector<std::string> companions;
};

// The files the join works on, with the companion files of the recognised originals set apart.
Considered consider(const std::vector<JoinCandidate>& listItems) {
    const bool anySelected =
        std::any_of(listItems.begin(), listItems.end(), [](const JoinCandidate& item) { return item.selected; });
    Considered considered;
    std::set<std::string> setPaths;
    for (const JoinCandidate& item : listItems) {
        if (anySelected && !item.selected)
            continue;
        if (const std::optional<std::int64_t> number = partNumberOf(fileNameOf(item.path))) {
            considered.parts.push_back({item.path, *number, partSetPath(item.path), item.size});
            setPaths.insert(considered.parts.back().setPath);
        }
        considered.files.push_back(&item);
    }
    // This runs after the loop because a companion's owner may be recognised only from a part
    // listed later: movie.avi.md5 before movie.avi.001 is still set apart, while readme.md5 with
    // no readme parts stays among the files.
    std::erase_if(considered.files, [&](const JoinCandidate* item) {
        const std::string owner = companionOwner(item->path);
        if (owner.empty() || !setPaths.contains(owner))
            return false;
        considered.companions.push_back(item->path);
        return true;
    });
    return considered;
}

// The parts whose number another part of the same name has, in `parts` order. Two folders' parts
// of one name are joined into one output as well. `parts` is sorted by number.
std::vector<std::string> partsSharingANumber(const std::vector<RecognisedPart>& parts) {
    std::vector<std::string> sharing;
    for (auto run = parts.begin(); run != parts.end();) {
        const auto runEnd =
            std::find_if(run, parts.end(), [&](const RecognisedPart& part) { return part.number != run->number; });
        // A run of one file cannot share its number. Example: /a/m.avi.003 and /b/m.avi.003 both
        // count under "m.avi" and are both listed, while /a/x.003 in the same run is not.
        if (runEnd - run > 1) {
            std::map<std::string, std::size_t> holders;
            for (auto part = run; part != runEnd; ++part)
                ++holders[fileNameOf(part->setPath)];
            for (auto part = run; part != runEnd; ++part) {
                if (holders[fileNameOf(part->setPath)] > 1)
                    sharing.push_back(part->path);
            }
        }
        run = runEnd;
    }
    return sharing;
}

} // namespace

JoinPlan planJoin(const std::vector<JoinCandidate>& listItems, JoinOrderPolicy policy) {
    Considered considered = consider(listItems);
    JoinPlan plan;
    plan.parts = std::move(considered.parts);
    plan.companionsLeftOut = std::move(considered.companions);
    // Files of equal number keep their list order. A folder's listing comes sorted already.
    const auto byNumber = [](const RecognisedPart& a, const RecognisedPart& b) { return a.number < b.number; };
    // The sort is skipped when the parts are already in order; stable_sort keeps list order among
    // equal numbers, which gives the "in parts order" of sameNumber and the join list.
    if (!std::is_sorted(plan.parts.begin(), plan.parts.end(), byNumber))
        std::stable_sort(plan.parts.begin(), plan.parts.end(), byNumber);
    plan.gaps = partGaps(plan.parts);
    plan.sameNumber = partsSharingANumber(plan.parts);
    // The order is clear only when no considered file lacks a part number: three files of which
    // two are parts give 2 != 3, which is unclear.
    plan.orderClear = plan.parts.size() == considered.files.size();
    plan.showOrderDialog =
        policy == JoinOrderPolicy::AlwaysAsk || (!plan.orderClear && policy != JoinOrderPolicy::NeverAsk);
    const auto take = [&plan](const std::string& path, std::int64_t size) {
        plan.joinList.push_back(path);
        plan.totalSize += size;
    };
    // For an unclear order the dialog gets every considered file so the user can place the
    // unnumbered ones; otherwise, including NeverAsk, only the recognised parts are joined and
    // unnumbered files drop out.
    if (plan.showOrderDialog && !plan.orderClear) {
        for (const JoinCandidate* item : considered.files)
            take(item->path, item->size);
    } else {
        for (const RecognisedPart& part : plan.parts)
            take(part.path, part.size);
    }
    // The list is empty only when no file was considered, or when the parts branch ran with no
    // part recognised.
    plan.nothingRecognised = plan.joinList.empty();
    return plan;
}

std::string defaultJoinOutputName(std::string_view firstEntryPath) {
    const std::string name = fileNameOf(std::string(firstEntryPath));
    const std::string suffix = LastDotSuffix(name);
    // Without a dot the suffix is the whole name, and a suffix as long as the name means the
    // name's only dot is its first character; both cases keep the name as it is.
    if (!suffix.starts_with('.') || suffix.size() == name.size())
        return name;
    return name.substr(0, name.size() - suffix.size());
}

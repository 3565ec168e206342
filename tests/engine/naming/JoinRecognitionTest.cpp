/*
 * Checks how planJoin orders the files picked for joining, and what defaultJoinOutputName makes of
 * a part's path. Each parameterised case turns names into candidates under /d/ and compares the
 * plan's join list, total size, clear-order flag and dialog flag with the case. Under
 * AskWhenUnclear, recognised parts come back sorted by number. A file that is no part keeps the
 * list order and shows the dialog, while NeverAsk drops it instead. A shuffled run of 3,000 parts
 * checks the sort at scale.
 */
#include "engine/naming/JoinRecognition.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// One planJoin scenario: the names picked and whether each is selected, the policy, and the join
// list and two flags the plan must report.
struct PlanCase {
    const char* title;
    std::vector<std::pair<std::string, bool>> items; // name, selected
    JoinOrderPolicy policy;
    std::vector<std::string> joinList;
    bool orderClear;
    bool showOrderDialog;
};

class JoinPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(JoinPlans, RecognisesTheOrder) {
    const PlanCase& c = GetParam();
    std::vector<JoinCandidate> items;
    // A candidate's size is its name's length, so the expected total is the sum of the expected
    // names' lengths: m.001 and m.003 give 5 + 5 = 10.
    for (const auto& [name, selected] : c.items)
        items.push_back({"/d/" + name, static_cast<std::int64_t>(name.size()), selected});

    const JoinPlan plan = planJoin(items, c.policy);

    std::vector<std::string> expected;
    std::int64_t total = 0;
    for (const std::string& name : c.joinList) {
        expected.push_back("/d/" + name);
        total += static_cast<std::int64_t>(name.size());
    }
    EXPECT_EQ(plan.joinList, expected);
    EXPECT_EQ(plan.totalSize, total);
    EXPECT_EQ(plan.orderClear, c.orderClear);
    EXPECT_EQ(plan.showOrderDialog, c.showOrderDialog);
    // Only an empty expected join list means nothing was recognised, as in the NeverAsk case with
    // two .txt files.
    EXPECT_EQ(plan.nothingRecognised, expected.empty());
}

const auto Ask = JoinOrderPolicy::AskWhenUnclear;
const auto Always = JoinOrderPolicy::AlwaysAsk;
const auto Never = JoinOrderPolicy::NeverAsk;

INSTANTIATE_TEST_SUITE_P(
    Engine, JoinPlans,
    ::testing::Values(
        PlanCase{"outOfOrder",
                 {{"movie.avi.003", false}, {"movie.avi.001", false}, {"movie.avi.002", false}},
                 Ask,
                 {"movie.avi.001", "movie.avi.002", "movie.avi.003"},
                 true,
                 false},
        PlanCase{"alwaysAskShowsThePartOrder",
                 {{"movie.avi.003", false}, {"movie.avi.001", false}, {"movie.avi.002", false}},
                 Always,
                 {"movie.avi.001", "movie.avi.002", "movie.avi.003"},
                 true,
                 true},
        PlanCase{"gap",
                 {{"movie.avi.003", false}, {"movie.avi.001", false}},
                 Ask,
                 {"movie.avi.001", "movie.avi.003"},
                 true,
                 false},
        PlanCase{"foreignFileAsksWithListOrder",
                 {{"movie.avi.002", false}, {"readme.txt", false}, {"movie.avi.001", false}},
                 Ask,
                 {"movie.avi.002", "readme.txt", "movie.avi.001"},
                 false,
                 true},
        PlanCase{"foreignFileLeftOutWhenNeverAsking",
                 {{"movie.avi.002", false}, {"readme.txt", false}, {"movie.avi.001", false}},
                 Never,
                 {"movie.avi.001", "movie.avi.002"},
                 false,
                 false},
        PlanCase{"twoOriginalsKeepListOrderWithinANumber",
                 {{"b.avi.002", false}, {"b.avi.001", false}, {"a.zip.001", false}, {"a.zip.002", false}},
                 Ask,
                 {"b.avi.001", "a.zip.001", "b.avi.002", "a.zip.002"},
                 true,
                 false},
        PlanCase{"selectionOnly",
                 {{"m.003", true}, {"other.txt", false}, {"m.001", true}, {"m.002", false}, {"x", false}},
                 Ask,
                 {"m.001", "m.003"},
                 true,
                 false},
        PlanCase{"pastNineHundredNinetyNine",
                 {{"m.1000", false}, {"m.999", false}, {"m.1001", false}, {"m.010", false}},
                 Ask,
                 {"m.010", "m.999", "m.1000", "m.1001"},
                 true,
                 false},
        PlanCase{"unreadableSuffixMakesTheOrderUnclear",
                 {{"m.002", false}, {"m.1ab", false}, {"m.001", false}},
                 Ask,
                 {"m.002", "m.1ab", "m.001"},
                 false,
                 true},
        PlanCase{"neverAskWithNothingRecognised", {{"a.txt", false}, {"b.txt", false}}, Never, {}, false, false}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.title); });

TEST(JoinRecognition, ThousandsOfShuffledPartsComeBackInOrder) {
    std::vector<JoinCandidate> items;
    // Pads to three digits the way PartExtension does: 7 gives .007, 42 gives .042 and 1000 gives
    // .1000.
    for (int n = 1; n <= 3000; ++n)
        items.push_back({"/d/big.bin" +
                             std::string(n < 10    ? ".00"
                                         : n < 100 ? ".0"
                                                   : ".") +
                             std::to_string(n),
                         1, false});
    std::vector<JoinCandidate> shuffled = items;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));

    const JoinPlan plan = planJoin(shuffled, JoinOrderPolicy::AskWhenUnclear);

    ASSERT_TRUE(plan.orderClear);
    ASSERT_EQ(plan.joinList.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(plan.joinList[i], items[i].path);
    EXPECT_EQ(plan.totalSize, 3000);
}

// The result is the file name without its folder and its last dot suffix, whether that suffix is a
// number or not (readme.txt gives readme). A name with no dot, or whose only dot leads, stays
// whole.
TEST(JoinRecognition, DefaultOutputNameDropsThePartExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/d/movie.avi.001", "movie.avi"}, {"/d/movie.avi.1000", "movie.avi"}, {"readme.txt", "readme"},
        {"/d/movie.avi.1ab", "movie.avi"}, {"/d/noextension", "noextension"},  {"/d/.hidden", ".hidden"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(defaultJoinOutputName(path), name) << path;
}

} // namespace

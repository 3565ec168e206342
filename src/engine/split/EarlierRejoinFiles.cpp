/*
 * Produces the full text of every batch file and shell script that the rejoin writers can produce
 * for these parts, one for each combination of their options. Batch files vary by text set, both
 * delete options and checkRebuilt. Scripts vary by language, both delete options and
 * recoveryFiles, with the header size held fixed.
 */
#include "engine/split/EarlierRejoinFiles.h"

#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinScriptTexts.h"
#include "engine/rejoin/RejoinShellScript.h"

namespace {

// Calls `make(deleteParts, deleteItself)` for each combination of the two delete options.
template <class Make>
void forEachDeleteChoice(Make make) {
    for (const bool deleteParts : {true, false}) {
        for (const bool deleteItself : {true, false})
            make(deleteParts, deleteItself);
    }
}

} // namespace

std::vector<std::string> possibleRejoinBatchFiles(const std::vector<std::string>& partNames,
                                                  const std::string& sourceName,
                                                  const std::vector<RejoinBatchTexts>& textSets) {
    std::vector<std::string> files;
    for (const RejoinBatchTexts& texts : textSets) {
        forEachDeleteChoice([&](bool deleteParts, bool deleteItself) {
            // Sets split before the batch checked its rebuild keep the batch that does not.
            for (const bool checkRebuilt : {true, false}) {
                RejoinBatchText text =
                    rejoinBatchText({deleteParts, deleteItself, texts, checkRebuilt}, partNames, sourceName);
                // A batch that would hold an unsafe name adds nothing. So each text set gives at
                // most eight entries, and the list is empty when a name fits no batch.
                if (text.unsafeName.empty())
                    files.push_back(std::move(text.bytes));
            }
        });
    }
    return files;
}

std::vector<std::string> possibleRejoinScripts(const std::vector<std::string>& partNames, const std::string& sourceName,
                                               std::int64_t repeatedHeaderBytes) {
    std::vector<std::string> files;
    for (const Language language : {Language::English, Language::German}) {
        forEachDeleteChoice([&](bool deleteParts, bool deleteItself) {
            // The script writer has no unsafe-name case, so this list always holds 2 × 4 × 2 = 16
            // scripts.
            for (const bool recoveryFiles : {false, true}) {
                files.push_back(rejoinShellScript(
                    {deleteParts, deleteItself, defaultRejoinScriptTexts(language), recoveryFiles, repeatedHeaderBytes},
                    partNames, sourceName));
            }
        });
    }
    return files;
}

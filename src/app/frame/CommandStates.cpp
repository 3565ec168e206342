/*
 * Works out which operation commands are enabled from the busy flag, the list's item count and its
 * selection count, and builds the idle count text for the status bar. Each result starts as a copy
 * of the current states, so a field that a case does not set keeps the value an earlier call gave
 * it.
 */
#include "app/frame/CommandStates.h"

#include "texts/MainTexts.h"

namespace {
// A join needs two entries, or part 1 alone standing for its run.
bool mayJoin(int entries, const CommandInputs& inputs) {
    // With one selected entry in a list of one item that stands for its run, entries is 1, yet the
    // second clause still allows the join.
    return entries >= 2 || (inputs.itemCount == 1 && inputs.onlyEntryStandsForRun);
}
} // namespace

CommandStates NextCommandStates(const CommandStates& current, const CommandInputs& inputs) {
    CommandStates next = current;
    // While busy, deleteFile is not touched and keeps its last state; only the four operation
    // commands are switched off.
    if (inputs.busy) {
        next.specialSplit = false;
        next.fromClipboard = false;
        next.split = false;
        next.merge = false;
    } else if (inputs.selectedCount == 0) {
        next.specialSplit = inputs.itemCount == 1;
        next.fromClipboard = inputs.clipboardHoldsFiles;
        next.deleteFile = false;
        next.split = inputs.itemCount == 1;
        next.merge = mayJoin(inputs.itemCount, inputs);
    } else {
        // Special split and the clipboard command are not set in this branch.
        next.deleteFile = true;
        next.split = inputs.selectedCount == 1;
        next.merge = mayJoin(inputs.selectedCount, inputs);
    }
    return next;
}

QString IdleCountText(int itemCount, int selectedCount, Language language) {
    if (selectedCount > 0)
        return QString::number(selectedCount) + TextById(MainText::FilesSelected, language);
    return QString::number(itemCount) + TextById(MainText::FilesInList, language);
}

/*
 * Builds the delete confirmation from a start text and an end text around the count.
 */
#include "app/list/ListQuestions.h"

#include "texts/MainTexts.h"

QString DeleteQuestionText(int selectedCount, Language language) {
    // A single file gets its own wording, still showing the digit 1.
    if (selectedCount == 1)
        return TextById(MainText::DeleteOneQuestionStart, language) + u'1' +
               TextById(MainText::DeleteOneQuestionEnd, language);
    return TextById(MainText::DeleteSomeQuestionStart, language) + QString::number(selectedCount) +
           TextById(MainText::DeleteSomeQuestionEnd, language);
}

#include "app/list/ListQuestions.h"

#include "texts/MainTexts.h"

QString DeleteQuestionText(int selectedCount, Language language) {
    if (selectedCount == 1)
        return TextById(12, language) + u'1' + TextById(13, language);
    return TextById(14, language) + QString::number(selectedCount) + TextById(15, language);
}

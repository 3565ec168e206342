/*
 * Builds the unsafe-batch-name message from the result's offending name and a reason text chosen
 * from the result's unsafe reason.
 */
#include "texts/UnsafeBatchNameText.h"

#include "texts/OperationTexts.h"

namespace {

OperationText ReasonText(UnsafeNameReason reason) {
    switch (reason) {
    case UnsafeNameReason::QuotationMark:
        return OperationText::NameHasQuotationMark;
    case UnsafeNameReason::Wildcard:
        return OperationText::NameHasWildcard;
    case UnsafeNameReason::Backslash:
        return OperationText::NameHasBackslash;
    case UnsafeNameReason::ControlCharacter:
        return OperationText::NameHasControlCharacter;
    // None, CodePage and any value no case names all fall through to the code-page text.
    case UnsafeNameReason::None:
    case UnsafeNameReason::CodePage:
        break;
    }
    return OperationText::NameOutsideCodePage;
}

} // namespace

QString UnsafeBatchNameText(const RejoinBatchResult& batch, Language language) {
    // fromStdString decodes the name as UTF-8.
    return OperationTextById(OperationText::UnsafeBatchName, language)
        .arg(QString::fromStdString(batch.unsafeName), OperationTextById(ReasonText(batch.unsafeReason), language));
}

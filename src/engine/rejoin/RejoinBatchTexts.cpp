/*
 * Fills the rejoin batch file's words for one language. German gets its own sentences, and any
 * other language value gets the English ones. The banner and the given mail address are the same
 * in both. The banner, web and key lines are whole "echo" commands; the rest are bare sentences
 * that the batch writer puts after "echo " and converts from UTF-8 to code page 850.
 */
#include "engine/rejoin/RejoinBatchTexts.h"

RejoinBatchTexts defaultRejoinBatchTexts(Language language, std::string_view webAddress, std::string_view mailAddress) {
    RejoinBatchTexts texts;
    // The banner does not depend on the language, so it is set once before the branch.
    texts.bannerLine = "echo --  Brimvale Parcelon 1.4 --";
    texts.mailAddress = mailAddress;
    if (language == Language::German) {
        texts.webLine = "echo WEB    : " + std::string(webAddress);
        texts.keyLine1 = "echo    Drücken Sie eine Taste, um";
        texts.keyLine2 = "echo    die Datei wieder zusammen-";
        texts.keyLine3 = "echo            zusetzen.";
        texts.missingPart = "Teildatei nicht gefunden:";
        texts.nothingDone = "Es wurde nichts zusammengesetzt und nichts gelöscht.";
        // "{step}", "{steps}" and "{file}" stay in the text for the batch writer to fill in, so a
        // translation must keep them spelled exactly as here.
        texts.stepFailed =
            "Schritt {step} von {steps} fehlgeschlagen: {file} konnte nicht vollständig geschrieben werden.";
        texts.partsKept = "Es wurde keine Teildatei gelöscht, auch nicht diese Batch-Datei.";
        texts.inTheWay = "Eine Datei trägt den Namen einer temporären Datei und wird nicht überschrieben:";
        texts.checking = "Prüfe die zusammengesetzte Datei mit";
        texts.mismatch = "Die zusammengesetzte Datei stimmt nicht mit der Prüfsumme überein; sie wurde verworfen:";
        texts.renameFailed = "Die zusammengesetzte Datei konnte nicht umbenannt werden in:";
        texts.notChecked = "certutil wurde nicht gefunden; die zusammengesetzte Datei wird nicht geprüft.";
        texts.checksumCorrect = "Prüfsumme stimmt.";
    } else {
        texts.webLine = "echo WEB   : " + std::string(webAddress);
        texts.keyLine1 = "echo      Hit any key to merge";
        texts.keyLine2 = "echo            the files";
        texts.keyLine3 = "echo";
        texts.missingPart = "Part file not found:";
        texts.nothingDone = "Nothing was merged and nothing was deleted.";
        texts.stepFailed = "Step {step} of {steps} failed: {file} could not be written completely.";
        texts.partsKept = "No part was deleted, nor this batch file.";
        texts.inTheWay = "A file has the name of a temporary file and is not overwritten:";
        texts.checking = "Checking the rebuilt file with";
        texts.mismatch = "The rebuilt file does not match its checksum; it was discarded:";
        texts.renameFailed = "The rebuilt file could not be renamed to:";
        texts.notChecked = "certutil was not found; the rebuilt file is not checked.";
        texts.checksumCorrect = "Checksum correct.";
    }
    return texts;
}

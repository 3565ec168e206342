/*
 * Returns the rejoin shell script's sentences for one language: German, or English for any other
 * value. Each braced list fills RejoinScriptTexts by aggregate initialization in member order, so
 * a sentence's position alone decides its role, from rebuilding first to repairFailed last.
 * Reordering the struct's members without reordering both lists would give sentences the wrong
 * roles with no compile error.
 */
#include "engine/rejoin/RejoinScriptTexts.h"

RejoinScriptTexts defaultRejoinScriptTexts(Language language) {
    if (language == Language::German) {
        // There are twenty sentences in member order. The script builder replaces "{count}" in the
        // first one with the number of parts, and the script appends a name after those that the
        // header marks with "then".
        return {
            "Setze die Datei aus {count} Teildateien zusammen:",
            "Kann nicht in den Ordner wechseln:",
            "Teildatei nicht gefunden:",
            "In diesem Ordner kann keine temporäre Datei angelegt werden:",
            "Kopieren fehlgeschlagen (ist der Datenträger voll?).",
            "Prüfe die zusammengesetzte Datei mit",
            "Weder sha256sum noch shasum wurde gefunden; die zusammengesetzte Datei wird nicht geprüft.",
            "Die Prüfsummendatei enthält keine gültige Prüfsumme der Datei:",
            "Die Prüfsumme konnte nicht berechnet werden.",
            "Die zusammengesetzte Datei stimmt nicht mit der Prüfsumme überein; sie wurde verworfen:",
            "Prüfsumme stimmt.",
            "Ein Ordner trägt den Namen der Datei:",
            "Die zusammengesetzte Datei konnte nicht umbenannt werden in:",
            "Zusammengesetzt:",
            "Nicht jede Teildatei konnte gelöscht werden.",
            "Abgebrochen.",
            "Es wurde nichts gelöscht; die Teildateien bleiben erhalten.",
            "Eine Teildatei fehlt oder ist beschädigt; repariere die Teildateien mit",
            "Wiederherstellungsdateien liegen bereit, aber das Programm par2 zum Reparieren ist nicht installiert:",
            "par2 konnte die Teildateien nicht reparieren.",
        };
    }
    // This list must match the German one in count and order. If an entry is missing at the end,
    // its member is value-initialized to an empty string instead of failing to compile.
    return {
        "Rebuilding the file from {count} parts:",
        "Cannot change to the folder:",
        "Part file not found:",
        "Cannot create a temporary file in this folder:",
        "Copying failed (is the disk full?).",
        "Checking the rebuilt file with",
        "Neither sha256sum nor shasum was found; the rebuilt file is not checked.",
        "The checksum file holds no valid checksum of the file:",
        "The checksum could not be computed.",
        "The rebuilt file does not match its checksum; it was discarded:",
        "Checksum correct.",
        "A folder has the name of the file:",
        "The rebuilt file could not be renamed to:",
        "Rebuilt:",
        "Not every part could be deleted.",
        "Interrupted.",
        "Nothing was deleted; the parts are kept.",
        "A part is missing or damaged; repairing the parts with",
        "Recovery files are there, but the par2 command that repairs with them is not installed:",
        "par2 could not repair the parts.",
    };
}

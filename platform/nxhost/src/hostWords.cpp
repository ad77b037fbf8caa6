// nxhost's words and sentences in the user's language (see hostWords.h).
#include "hostWords.h"

#include "os/osEnvironment.h"

#include <cstdio>
#include <cstring>

namespace {

// The English text of a pair is also its key: inUserLanguage finds a pair by comparing the
// caller's string with it, character for character, placeholders and punctuation included. A
// sentence must therefore be reworded in the calling code and here together. Changed on one side
// only, it still prints, but German users get the English text with no warning.
struct wordS {
    const char* english;
    // Must carry the same placeholder numbers as the English text, because userText fills them by
    // number and not by position. A number may stand more than once, as %2 does in the sentences
    // on a part built before, and may stand elsewhere in the sentence if the grammar asks for it.
    const char* german;
};

// Searched from the top, and the first equal key wins, so a second pair with the same English text
// would never be reached. Keys are compared whole, so "warning level", "warning" and "warnings" do
// not hide one another and their order is free. A new pair can go anywhere, as the search takes
// its bounds from the array itself and needs no end mark.
constexpr wordS kWords[] = {
    {"failed", "fehlgeschlagen"},
    {"error", "Fehler"},
    {"warning level", "Warnung der Stufe"},
    {"warning", "Warnung"},
    {"warnings", "Warnungen"},
    {"kept", "behalten"},
    {"built before", "zuvor erstellt"},
    {"older than", "älter als"},
    {"--overwrite builds it again", "--overwrite erstellt es neu"},
    {"converted", "umgewandelt"},
    {"(no reason given)", "(kein Grund angegeben)"},
    {"at", "bei"},
    // The sentences of the run: the target folder, its lock and its tidy.
    {"the target %1 is not a folder", "das Ziel %1 ist kein Ordner"},
    {"cannot make the target folder %1: %2", "der Zielordner %1 kann nicht angelegt werden: %2"},
    {"cannot write into the target folder %1: %2",
     "in den Zielordner %1 kann nicht geschrieben werden: %2"},
    {"another nxhost run converts into %1 and holds the lock on the folder; waiting for it to end",
     "ein anderer nxhost-Lauf wandelt nach %1 um und hält die Sperre des Ordners; es wird auf "
     "sein Ende gewartet"},
    {"still waiting for the lock on %1 (%2 s)",
     "es wird weiter auf die Sperre von %1 gewartet (%2 s)"},
    {"got the lock on %1 after waiting %2 s", "die Sperre von %1 nach %2 s Warten erhalten"},
    {"removed %1, the rebuild of a run that did not end",
     "%1 entfernt, der Neuaufbau eines Laufs, der nicht zu Ende kam"},
    {"removed %1, a temporary file of a run that did not end",
     "%1 entfernt, eine temporäre Datei eines Laufs, der nicht zu Ende kam"},
    {"cannot write the run's record %1: %2",
     "der Vermerk des Laufs %1 kann nicht geschrieben werden: %2"},
    {"cannot write the run's record %1: %2 stands there, no file of nxhost's (remove it to "
     "convert into the folder)",
     "der Vermerk des Laufs %1 kann nicht geschrieben werden: dort steht %2, keine Datei von "
     "nxhost (entfernen Sie es, um in den Ordner umzuwandeln)"},
    {"cannot remove %1, left by a run that did not end: %2",
     "%1, übrig von einem Lauf, der nicht zu Ende kam, kann nicht entfernt werden: %2"},
    {"a link", "ein Link"},
    {"a folder", "ein Ordner"},
    {"a named pipe (FIFO)", "eine benannte Pipe (FIFO)"},
    {"a device", "ein Gerät"},
    {"a socket", "ein Socket"},
    {"cannot write the journal to %1", "das Journal kann nicht nach %1 geschrieben werden"},
    // The sentences of one model's line and of its failure.
    {"the call failed", "der Aufruf ist fehlgeschlagen"},
    {"the part files built before are kept as they were",
     "die zuvor erstellten Teiledateien bleiben, wie sie waren"},
    {"%1 was not built again; the part built before is kept",
     "%1 wurde nicht neu erstellt; das zuvor erstellte Teil bleibt"},
    {"cannot make a folder in %1 to build the parts again: %2",
     "in %1 kann kein Ordner zum Neuerstellen der Teile angelegt werden: %2"},
    {"cannot put the part built again in place of %1: %2",
     "das neu erstellte Teil kann nicht an die Stelle von %1 gesetzt werden: %2"},
    {"the conversion answered success but wrote no part file into %1 and found none built before",
     "die Umwandlung meldete Erfolg, schrieb aber keine Teiledatei nach %1 und fand keine zuvor "
     "erstellte"},
    {"built in this run from %1 (line %2)", "in diesem Lauf aus %1 erstellt (Zeile %2)"},
    {"built before from %1 (line %2)", "zuvor aus %1 erstellt (Zeile %2)"},
    {"%1 was built before from %2 (line %3); the %4 of this model that names it (line %5) was "
     "not read: the file shows the part of %2 (give it a FILENAME of its own, or --overwrite "
     "builds it from this model)",
     "%1 wurde zuvor aus %2 erstellt (Zeile %3); das %4 dieses Modells, das sie nennt (Zeile "
     "%5), wurde nicht gelesen: die Datei zeigt das Teil aus %2 (geben Sie ihm einen eigenen "
     "FILENAME, oder --overwrite erstellt es aus diesem Modell)"},
    {"cannot note in %1 which model built it (%2): a later run keeps it as built before",
     "in %1 kann nicht vermerkt werden, welches Modell sie erstellt hat (%2): ein späterer Lauf "
     "behält sie als zuvor erstellt"},
    {"the model %1 holds a backslash, which the plug-in reads as a folder separator (as on "
     "Windows), so it cannot read the file; rename it without one",
     "das Modell %1 enthält einen umgekehrten Schrägstrich, den das Plug-in (wie unter Windows) "
     "als Ordnertrenner liest, daher kann es die Datei nicht lesen; benennen Sie sie ohne ihn"},
    {"cannot place %1 in %2 to build the parts again: %3",
     "%1 kann nicht zum Neuerstellen der Teile in %2 abgelegt werden: %3"},
    {"%1 was built in this run from %2 (line %3); the %4 of this model that names it (line %5) "
     "was not read: the file shows the part of %2 (give it a FILENAME of its own)",
     "%1 wurde in diesem Lauf aus %2 erstellt (Zeile %3); das %4 dieses Modells, das sie nennt "
     "(Zeile %5), wurde nicht gelesen: die Datei zeigt das Teil aus %2 (geben Sie ihm einen "
     "eigenen FILENAME)"},
    {"removed %1, written by this failed conversion: a retry builds it again",
     "%1 entfernt, von dieser fehlgeschlagenen Umwandlung geschrieben: ein neuer Versuch "
     "erstellt sie neu"},
    {"checked in: %1, as it is (the check-in writes no file into %2)",
     "eingecheckt: %1, wie sie ist (das Einchecken schreibt keine Datei nach %2)"},
    {"the model %1 is a folder, not a file", "das Modell %1 ist ein Ordner, keine Datei"},
    {"the model %1 is a named pipe (FIFO), not a file; it is not read",
     "das Modell %1 ist eine benannte Pipe (FIFO), keine Datei; sie wird nicht gelesen"},
    {"the model %1 is a device, not a file; it is not read",
     "das Modell %1 ist ein Gerät, keine Datei; es wird nicht gelesen"},
    {"the model %1 is a socket, not a file; it is not read",
     "das Modell %1 ist ein Socket, keine Datei; er wird nicht gelesen"},
    // The sentences of the exports.
    {"export of %1: %2", "Export von %1: %2"},
    {"%1 is in the way of %2", "%1 steht %2 im Weg"},
    {"nothing to export as %1: the part holds no solid body",
     "nichts als %1 zu exportieren: das Teil enthält keinen Volumenkörper"},
    {"the %1 export wrote no file %2", "der Export %1 schrieb keine Datei %2"},
    {"ExportToFiles answered 0: an export failed",
     "ExportToFiles antwortete 0: ein Export ist fehlgeschlagen"},
    {"%1 failed", "%1 ist fehlgeschlagen"},
    {"files written: %1", "geschriebene Dateien: %1"},
    {"no file was written", "keine Datei wurde geschrieben"},
    // The usage errors.
    {"%1; see nxhost --help", "%1; siehe nxhost --help"},
    {"%1 needs a value", "%1 braucht einen Wert"},
    {"unknown export format '%1'", "unbekanntes Exportformat '%1'"},
    {"unexpected argument '%1'", "unerwartetes Argument '%1'"},
    {"no command given", "kein Befehl angegeben"},
    {"convert needs model files and --target <dir>",
     "convert braucht Modelldateien und --target <Ordner>"},
    {"menus needs --target <dir>", "menus braucht --target <Ordner>"},
    {"press needs one button QTR_BTN<n>", "press braucht eine Schaltfläche QTR_BTN<n>"},
    {"press needs a button QTR_BTN<n>, not '%1'",
     "press braucht eine Schaltfläche QTR_BTN<n>, nicht '%1'"},
    {"info takes no --target and no --native", "info nimmt kein --target und kein --native"},
    {"unknown command '%1'", "unbekannter Befehl '%1'"},
    // The plug-in's start.
    {"cannot load %1: %2", "%1 kann nicht geladen werden: %2"},
    {"%1 exports no ufsta or ufusr_cleanup", "%1 exportiert kein ufsta oder ufusr_cleanup"},
    {"%1 exports no vormnxDescribeLoad", "%1 exportiert kein vormnxDescribeLoad"},
    {"cannot unload %1: %2", "%1 kann nicht entladen werden: %2"},
    {"the plug-in did not start:", "das Plug-in ist nicht gestartet:"},
    {"the catalogue cannot be installed: %1", "der Katalog kann nicht installiert werden: %1"},
    {"%1:%2: expected NAME=VALUE: %3", "%1:%2: NAME=WERT erwartet: %3"},
    // The lines of info, menus and press around the plug-in's own.
    {"catalogue: %1", "Katalog: %1"},
    {"unloaded", "entladen"},
    {"%1 menu files in %2", "%1 Menüdateien in %2"},
    {"NX listing window:", "NX-Listenfenster:"},
    {"%1: status %2", "%1: Status %2"},
};

} // namespace

// Asks osUserLanguage anew on each call and keeps nothing. The comparison is with the bare code
// "de", so an answer with a region, such as "de_DE", would count as not German here.
bool userLanguageIsGerman() {
    return osUserLanguage() == "de";
}

// Looks the phrase up only for a German user. A sentence with placeholders comes back with them
// still in it; userText is the one that fills them. The pointer must not be null, since both
// strcmp and the std::string made from it read the characters.
std::string inUserLanguage(const char* english) {
    if (userLanguageIsGerman()) {
        for (const wordS& word : kWords) {
            if (std::strcmp(word.english, english) == 0) {
                return word.german;
            }
        }
    }
    // Reached for a user of another language and also for a phrase without a pair, so a missing
    // translation shows as English and not as an error.
    return english;
}

// Translates first and fills afterwards, so callers pass the sentence with its %1 and not the
// finished text, which would match no key. The sentence is walked once and the inserted texts are
// not searched again: a file name that holds "%2" stays as it is. For example "%1: status %2" with
// "QTR_BTN7" and "0" becomes "QTR_BTN7: status 0".
std::string userText(const char* english, std::initializer_list<std::string> texts) {
    const std::string sentence = inUserLanguage(english);
    std::string filled;
    for (size_t i = 0; i < sentence.size(); ++i) {
        // The NUL stands in for the character after the last one, so a percent sign at the very
        // end fails the digit test and is copied like other text.
        const char next = i + 1 < sentence.size() ? sentence[i + 1] : '\0';
        // One digit is read, so there are at most nine texts, and "%10" would mean the first text
        // followed by a 0. The digit gives the index: '3' - '1' is 2, which needs at least three
        // texts. A number without a text, or "%0", stays visible in the result. There is no escape
        // for the percent sign: in "%%1" the first one is copied and "%1" is still replaced.
        if (sentence[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<size_t>(next - '1') < texts.size()) {
            // An initializer_list has no index operator, so the text is reached through its begin
            // pointer; the size test above keeps the index in range.
            filled += texts.begin()[next - '1'];
            // Steps over the digit, as the loop itself only steps over the percent sign. Without
            // it the digit would follow the text, "QTR_BTN71" for "QTR_BTN7".
            ++i;
        } else {
            filled += sentence[i];
        }
    }
    return filled;
}

// Works byte by byte over the whole length of the string, so a NUL inside does not end the loop.
// Bytes from 0x80 up pass unchanged, which keeps the umlauts and other UTF-8 characters whole.
std::string visibleText(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        // Plain char may be signed. Compared as it is, the first byte of "ä" (0xC3) would be -61,
        // less than 0x20, and would be taken for a control character.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) {
            char escaped[12];
            (void)std::snprintf(escaped, sizeof escaped, "\\u{%X}", static_cast<unsigned>(byte));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// Each phrase here is a key of kWords and has to be changed together with its pair there. The
// result is meant to be set into a sentence, so it has no capital letter or full stop.
std::string entryKindText(osEntryKindE kind) {
    switch (kind) {
    case osEntryKindE::Link:
        return inUserLanguage("a link");
    case osEntryKindE::Folder:
        return inUserLanguage("a folder");
    case osEntryKindE::Fifo:
        return inUserLanguage("a named pipe (FIFO)");
    case osEntryKindE::Socket:
        return inUserLanguage("a socket");
    // Takes the devices and whatever other kind the enum holds, so the caller has to rule out a
    // regular file first; it would be called a device here.
    default:
        return inUserLanguage("a device");
    }
}

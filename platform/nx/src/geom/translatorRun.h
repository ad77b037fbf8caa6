// A translator run: the kernel's own messages (its translators' failures and statistics, its
// parser's errors) never reach the terminal, which belongs to the host; a run collects them so
// that the stand-in's own error can say what the kernel found.
#pragma once

#include <string>
#include <vector>

namespace nxstandin {

/* One run of a translator (STEP, IGES, STL): while it lives, the kernel's messages of warning
   level and above are collected (nested runs share one collection), and leak checking passes
   over what the translators allocate (their registry of settings, made on first use, and a few
   records per file they lose). The kernel prints nothing, before, during or after. */
class translatorRunC {
public:
    translatorRunC();
    ~translatorRunC();
    translatorRunC(const translatorRunC&) = delete;
    translatorRunC& operator=(const translatorRunC&) = delete;

    /* The messages collected so far, in the order sent, failures and warnings alike, without
       the kernel's decoration ("**** ERR StepFile : ... ****"). */
    std::vector<std::string> messages() const;
    /* The first failure collected, else the first warning, else "". */
    std::string firstMessage() const;
};

/* Turns the kernel's printers off (idempotent): its messages go nowhere unless collected. */
void silenceKernelMessages();

} // namespace nxstandin

// Translator runs: the kernel's messages taken off the terminal and collected (see
// translatorRun.h).
#include "geom/translatorRun.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Standard_Type.hxx>
#include <TCollection_AsciiString.hxx>

#include <mutex>

#if defined(VORMNX_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace nxstandin {

namespace {

struct collectedC {
    std::string text;
    bool failure = false;
};

std::mutex g_guard;
int g_depth = 0; // collecting scopes alive
std::vector<collectedC> g_collected;

// "**** ERR StepFile : Undefined Parsing: Line 6: ...    ****" -> "Undefined Parsing: Line 6: ...".
std::string plainText(std::string text) {
    const std::string start = "**** ERR ";
    if (text.rfind(start, 0) == 0) {
        const size_t colon = text.find(" : ");
        text.erase(0, colon == std::string::npos ? start.size() : colon + 3);
    }
    const size_t end = text.find_last_not_of(" *\r\n\t");
    text.erase(end == std::string::npos ? 0 : end + 1);
    const size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

// The only printer the kernel keeps: collects warnings and failures while a scope lives.
class collectingPrinterC : public Message_Printer {
public:
    collectingPrinterC() { SetTraceLevel(Message_Warning); }

protected:
    void send(const TCollection_AsciiString& text, const Message_Gravity gravity) const override {
        const std::lock_guard<std::mutex> lock(g_guard);
        if (g_depth == 0) {
            return;
        }
        std::string plain = plainText(text.ToCString());
        if (!plain.empty()) {
            g_collected.push_back({std::move(plain), gravity >= Message_Fail});
        }
    }
};

} // namespace

void silenceKernelMessages() {
    static const bool silenced = [] {
        const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
        Message_SequenceOfPrinters& printers = messenger->ChangePrinters();
        printers.Clear();
        messenger->AddPrinter(new collectingPrinterC());
        return true;
    }();
    (void)silenced;
}

translatorRunC::translatorRunC() {
#if defined(VORMNX_LEAK_CHECKS)
    __lsan_disable();
#endif
    silenceKernelMessages();
    const std::lock_guard<std::mutex> lock(g_guard);
    if (g_depth++ == 0) {
        g_collected.clear();
    }
}

translatorRunC::~translatorRunC() {
    {
        const std::lock_guard<std::mutex> lock(g_guard);
        --g_depth;
    }
#if defined(VORMNX_LEAK_CHECKS)
    __lsan_enable();
#endif
}

std::vector<std::string> translatorRunC::messages() const {
    const std::lock_guard<std::mutex> lock(g_guard);
    std::vector<std::string> texts;
    for (const collectedC& message : g_collected) {
        texts.push_back(message.text);
    }
    return texts;
}

std::string translatorRunC::firstMessage() const {
    const std::lock_guard<std::mutex> lock(g_guard);
    for (const collectedC& message : g_collected) {
        if (message.failure) {
            return message.text;
        }
    }
    return g_collected.empty() ? std::string() : g_collected.front().text;
}

} // namespace nxstandin

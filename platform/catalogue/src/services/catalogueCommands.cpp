// The catalogue's commands about its CAD instance and exports: the instance registration, the
// file dialog, the export mode and handler, the stored selections and the export history. The
// scripting root a command was fetched for is the CAD instance, so these commands read and
// write the same records as "iface.cadexportmanager".

#include "internal/catalogueCommands.h"

#include "internal/exportManager.h"

namespace kivocat::internal {

namespace {

int32_t registerCadInstance(const commandRunS& run) {
    cadInstanceS& record = cadInstance(run.m_root);
    record.registered = run.m_root;
    record.isRegistered = true;
    return 1;
}

int32_t unregisterCadInstance(const commandRunS& run) {
    cadInstanceS& record = cadInstance(run.m_root);
    // The catalogue lets go of an instance that left; its records stay under its identity.
    record.registered = variantC();
    record.instance = variantC();
    record.isRegistered = false;
    return 1;
}

// No file dialog is shown: the answer is the next scripted file name, else cancelled.
int32_t displayOpenFileDialog(const commandRunS& run) {
    std::u16string fileName;
    if (!fileDialogAnswers().empty()) {
        fileName = std::move(fileDialogAnswers().front());
        fileDialogAnswers().pop_front();
    }
    run.result(u"FileName", variantC(std::move(fileName)));
    return 1;
}

int32_t getExportMode(const commandRunS& run) {
    std::u16string mode;
    (void)cadInstance(run.m_root).mode.toText(&mode);
    run.result(u"Mode", variantC(mode));
    return 1;
}

// The mode is kept as given (the plug-in sends an integer).
int32_t setExportMode(const commandRunS& run) {
    cadInstance(run.m_root).mode = run.parameter(u"Mode");
    return 1;
}

// The catalogue serves one CAD application, so the rows of every instance count.
int32_t getExportHandler(const commandRunS& run) {
    run.result(u"CommandName", variantC(exportHandlerCommand(nullptr, run.textParameter(u"Format"),
                                                             run.textParameter(u"SubFormat"),
                                                             run.textParameter(u"Mode"),
                                                             run.textParameter(u"Environment"))));
    return 1;
}

int32_t getStoredSelections(const commandRunS& run) {
    run.result(u"Selections", variantC(storedSelections()));
    return 1;
}

int32_t addExportHistoryEntry(const commandRunS& run) {
    (void)addHistoryEntry(cadInstance(run.m_root), run.textParameter(u"Name"),
                          run.textParameter(u"DisplayName"), run.parameter(u"MetaDocument"),
                          variantC());
    return 1;
}

// clang-format off
const catalogueCommandS kExportCommands[] = {
    {u"RegisterCadInstance",   &registerCadInstance},
    {u"UnregisterCadInstance", &unregisterCadInstance},
    {u"DisplayOpenFileDialog", &displayOpenFileDialog},
    {u"GetExportMode",         &getExportMode},
    {u"SetExportMode",         &setExportMode},
    {u"GetExportHandler",      &getExportHandler},
    {u"GetStoredSelections",   &getStoredSelections},
    {u"AddExportHistoryEntry", &addExportHistoryEntry},
};
// clang-format on

} // namespace

std::span<const catalogueCommandS> exportCommands() {
    return kExportCommands;
}

std::deque<std::u16string>& fileDialogAnswers() {
    static std::deque<std::u16string>* const answers = new std::deque<std::u16string>;
    return *answers;
}

std::vector<variantC>& storedSelections() {
    static std::vector<variantC>* const selections = new std::vector<variantC>;
    return *selections;
}

} // namespace kivocat::internal

// "Ledgerion.application": the catalogue's data manager application, recording only. Its
// windows raise and lower, projects open and export, and every integer answer is 1.

#include "internal/periphery.h"

namespace kivocat::internal {

namespace {

objectRefC part(const char16_t* base, const char16_t* member, int argc) {
    objectRefC object = makeObject(nextLabel(base));
    object->method(member, &answerOne, argc);
    return object;
}

} // namespace

objectRefC makeLedgerion() {
    objectRefC app = makeObject(nextLabel(u"Ledgerion.application"));
    app->getter(
        u"MainWindow", [](callS&) { return variantC(part(u"ledgerionwindow", u"RaiseWindow", 0)); },
        0);
    app->getter(
        u"Widget", [](callS&) { return variantC(part(u"ledgerionwidget", u"lower", 0)); }, 0);
    app->getter(
        u"ActiveDocument",
        [](callS&) { return variantC(part(u"ledgeriondocument", u"Export", 3)); }, 0);
    app->method(u"OpenProjectFileByMident", &answerOne, 1);
    app->method(u"activateApplication", &answerOne, 0);
    app->method(u"ExportFile", &answerOne, 3);
    return app;
}

} // namespace kivocat::internal

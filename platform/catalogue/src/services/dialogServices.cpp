// The catalogue's recording services of the user interface: "iface.commservice" (expressions,
// file dialog, about, help, message box, the working dialog), "iface.cadassistdlgmgr" (dialogs
// as stores; HasDialog answers a boolean) and "iface.metaoptionservice" (creation-option set-up,
// which leaves the tree as it is and answers 1), and the tool classes "seamless.application",
// "progress.factory" and "iface.cadinstanceref".

#include "internal/periphery.h"
#include "internal/services.h"

namespace kivocat::internal {

namespace {

constexpr const char16_t* kDialogNames[] = {u"ConfirmUI"};

bool knownDialog(const std::u16string& name) {
    for (const char16_t* known : kDialogNames) {
        if (sameName(known, name)) {
            return true;
        }
    }
    return false;
}

variantC none(callS&) {
    return {};
}

objectRefC makeWorkingDialog() {
    objectRefC dialog = makeObject(nextLabel(u"workingdialog"));
    dialog->value(u"Shown", variantC::ofBool(false));
    dialog->value(u"Text", u"");
    dialog->method(
        u"Show",
        [](callS& c) {
            c.self.stored(u"Shown") = variantC::ofBool(true);
            c.self.stored(u"Text") = variantC(c.textArg(0));
            return variantC();
        },
        1);
    dialog->method(
        u"Hide",
        [](callS& c) {
            c.self.stored(u"Shown") = variantC::ofBool(false);
            return variantC();
        },
        0);
    return dialog;
}

objectRefC makeDialog(const std::u16string& name) {
    objectRefC dialog = makeObject(nextLabel(u"dialog[" + name + u"]"));
    dialog->method(
        u"SetProperty",
        [](callS& c) {
            c.self.stored(u"property:" + c.textArg(0)) = c.args[1];
            return variantC(int32_t(1));
        },
        2);
    dialog->method(
        u"GetProperty", [](callS& c) { return c.self.stored(u"property:" + c.textArg(0)); }, 1);
    for (const auto& [member, initial] :
         {std::pair{u"CanLockUI", true}, std::pair{u"CanShowModal", true},
          std::pair{u"CanShowModeless", true}, std::pair{u"IsConfiguring", false}}) {
        dialog->value(member, variantC::ofBool(initial));
    }
    for (const char16_t* counter :
         {u"LockUI", u"UnlockUI", u"BeginConfigure", u"EndConfigure", u"Show"}) {
        const std::u16string member = counter;
        dialog->method(
            member,
            [member](callS& c) {
                variantC& count = c.self.stored(u"count:" + member);
                count = variantC(int32_t(count.kind() == kindE::I4 ? count.i4() + 1 : 1));
                return variantC(int32_t(1));
            },
            0);
    }
    dialog->method(u"ShowModal", &answerOne, 0);
    return dialog;
}

variantC createDialog(callS& c) {
    const std::u16string name = c.textArg(0);
    return knownDialog(name) ? variantC(makeDialog(name)) : variantC();
}

} // namespace

objectRefC makeCommService() {
    objectRefC s = makeObject(u"iface.commservice");
    s->method(u"EvalVBSExpression", &none, 1);
    s->method(
        u"openFileDialog", [](callS&) { return variantC(u""); }, 3);
    s->method(u"ShowAbout", &none, 0);
    s->method(u"ShowHelp", &none, 1);
    s->method(u"ShowMessageBox", &none, 4);
    s->method(
        u"GetWorkingDialog", [](callS&) { return variantC(makeWorkingDialog()); }, 0);
    return s;
}

objectRefC makeDialogManager() {
    objectRefC m = makeObject(u"iface.cadassistdlgmgr");
    m->method(
        u"GetCountDialogs", [](callS&) { return variantC(int32_t(std::size(kDialogNames))); }, 0);
    m->method(
        u"GetDialogNames",
        [](callS&) {
            std::vector<variantC> names;
            for (const char16_t* name : kDialogNames) {
                names.emplace_back(name);
            }
            return variantC(std::move(names));
        },
        0);
    m->method(
        u"HasDialog", [](callS& c) { return variantC::ofBool(knownDialog(c.textArg(0))); }, 1);
    m->method(u"CreateDialog", &createDialog, 1);
    m->method(u"CreateToolDialog", &createDialog, 1);
    return m;
}

objectRefC makeMetaOptionService() {
    objectRefC s = makeObject(u"iface.metaoptionservice");
    s->method(u"SetupObject", &answerOne, 1);
    s->method(u"SetupObjectWithConfigName", &answerOne, 2);
    return s;
}

objectRefC makeSeamlessApplication() {
    objectRefC app = makeObject(nextLabel(u"seamless.application"));
    app->method(
        u"createSeamlessWindow",
        [](callS& c) {
            objectRefC window = makeObject(nextLabel(u"seamlesswindow"));
            window->value(u"Cad", variantC(c.textArg(0)));
            window->value(u"ParentWindowHandle", variantC::ofI8(0));
            window->value(u"Shown", variantC::ofBool(false));
            window->value(u"ShutDown", variantC::ofBool(false));
            window->method(
                u"setParentWindowHandle",
                [](callS& w) {
                    w.self.stored(u"ParentWindowHandle") = w.args[0];
                    return variantC();
                },
                1);
            window->method(
                u"show",
                [](callS& w) {
                    w.self.stored(u"Shown") = variantC::ofBool(true);
                    return variantC();
                },
                0);
            window->method(
                u"shutdown",
                [](callS& w) {
                    w.self.stored(u"ShutDown") = variantC::ofBool(true);
                    return variantC();
                },
                0);
            return variantC(window);
        },
        1);
    return app;
}

objectRefC makeProgressFactory() {
    objectRefC factory = makeObject(nextLabel(u"progress.factory"));
    const handlerT progress = [](callS&) {
        objectRefC p = makeObject(nextLabel(u"progress"));
        p->method(u"SetRange", &none, 1);
        p->method(u"SetRange", &none, 2);
        p->method(u"SetText", &none, 1);
        return variantC(p);
    };
    factory->method(u"CreateProgress", progress, 4);
    factory->method(u"CreateMarquee", progress, 0);
    return factory;
}

variantC& instanceRefAdapter() {
    static variantC* const instance = new variantC;
    return *instance;
}

objectRefC makeInstanceRef() {
    objectRefC ref = makeObject(nextLabel(u"iface.cadinstanceref"));
    ref->value(u"Ref", variantC());
    ref->value(u"Enabled", variantC::ofBool(false));
    ref->method(
        u"SetRef",
        [](callS& c) {
            c.self.stored(u"Ref") = c.args[0];
            instanceRefAdapter() = c.args[0];
            return variantC();
        },
        1);
    ref->method(
        u"Enable",
        [](callS& c) {
            c.self.stored(u"Enabled") = variantC::ofBool(true);
            return variantC();
        },
        0);
    ref->method(
        u"Disable",
        [](callS& c) {
            c.self.stored(u"Enabled") = variantC::ofBool(false);
            return variantC();
        },
        0);
    return ref;
}

} // namespace kivocat::internal

// "qtrtools.remotecadconn": the remote CAD connection as a store of what the plug-in puts
// (CAD name and description, handler names, owner, output format and version) with its
// options dictionary; Register and Remove answer 1, no server is connected (ServerCount 0, no
// server applications) unless a test scripts it. The driver delivers items to the owner.

#include "internal/periphery.h"
#include "internal/tools.h"

namespace kivocat::internal {

namespace {

constexpr const char16_t* kStored[] = {u"CadName", u"CadDesc",   u"insertHandler", u"cancelHandler",
                                       u"Owner",   u"OutFormat", u"OutVersion"};

} // namespace

objectRefC makeRemoteCadConnection() {
    objectRefC conn = makeObject(nextLabel(u"qtrtools.remotecadconn"));
    for (const char16_t* name : kStored) {
        conn->value(name, variantC());
    }
    conn->value(u"Options", variantC(makeDictionary()));
    conn->method(u"Register", &answerOne);
    conn->method(u"Remove", &answerOne, 0);
    conn->method(
        u"ServerCount", [](callS&) { return variantC(int32_t(0)); }, 0);
    conn->method(
        u"GetServerApplications", [](callS&) { return variantC(std::vector<variantC>{}); }, 0);
    conn->method(u"ActivateServerApplications", &answerOne, 1);
    return conn;
}

} // namespace kivocat::internal

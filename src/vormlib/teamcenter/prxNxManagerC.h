// prxNxManagerC, the Teamcenter object that catalogue scripts reach as "iface.teamcenter": the
// auto-lock switch, new part numbers and revisions, encoded part names, item and revision
// tests, an item's revisions, the default folder of new items, PDM-server calls and the text of
// the last Teamcenter error.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyClassInfo.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

/// A script object (class "prxNxManagerC", parent proxyObjectC, no alias or creator: it is made
/// by newInstance for each "iface.teamcenter" request). Heap only, reference counted; it holds
/// its default item type (empty when made) and no NX state. Script calls run where the component
/// runtime puts them; the one last Teamcenter error of the module is shared by every instance
/// under a lock.
///
/// Script entries (names match ignoring case; found by name, kind and argument count):
/// AutoLock (get; put and method with one integer), isTeamcenterActive, LastError (get),
/// DefaultItemType(type), AssignPartNumber(), AssignPartRevision(number),
/// EncodePartName(number, revision), ImportFolder(folder) and ImportFolder(user, folder),
/// DoesItemExist(name), (number, revision) and (number, revision, dataset),
/// ItemRevisions(number) ("qtrtools.array"), DecodePartName(name), DecodePartRevision(name),
/// DecodePartDatasetName(name) ("scripting.dictionary"), InvokePDMServer(function, input).
/// A failed Teamcenter call answers the empty value of its result and leaves NX's message in
/// LastError (sticky: a success never clears it); only EncodePartName raises a script error of
/// its own (code 1, source "getEncodedPartName").
class prxNxManagerC : public proxyObjectC {
public:
    prxNxManagerC() = default;
    prxNxManagerC(const prxNxManagerC&) = delete;
    prxNxManagerC& operator=(const prxNxManagerC&) = delete;
    ~prxNxManagerC() override = default;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// A new object as its mzIDispatch; empty when it cannot be made.
    static mzIDispatchC newInstance();
    /// The item type this object asks new numbers and revisions with.
    const mzComStringC& defaultItemType() const { return m_defaultItemType; }

    /// A copy of the module's last Teamcenter error ("" until a call failed).
    static mzComStringC lastTeamcenterError();
    /// Makes message the module's last Teamcenter error.
    static void setLastTeamcenterError(const mzComStringC& message);

    // ---- script methods (prxNxManagerC.cpp, prxNxManagerC_names.cpp) ----------------------------

    /// 1 when NX's auto-lock status is on, else 0 (also when NX cannot say).
    int32_t getAutoLock();
    /// Switches auto-lock on (on not 0) or off and answers the status read back.
    int32_t setAutoLock(int32_t on);
    /// 1 under Teamcenter, else 0.
    int32_t isTeamcenterActive();
    mzComStringC getLastError();
    /// Keeps type as this object's item type of new numbers and revisions; 1.
    int32_t setDefaultItemType(const mzComStringC& type);
    /// A new item number ("" when NX fails).
    mzComStringC getPartNumber();
    /// The next revision of the item ("" when NX fails).
    mzComStringC getPartRevision(const mzComStringC& number);
    /// The encoded name of the item revision without trailing blanks; a failure throws the
    /// script error (code 1, source "getEncodedPartName", NX's message).
    mzComStringC getEncodedPartName(const mzComStringC& number, const mzComStringC& revision);
    /// setTeamcenterDefaultFolder from the root folder, or from the user's home folder.
    int32_t importFolder(const mzComStringC& folder);
    int32_t importUserFolder(const mzComStringC& user, const mzComStringC& folder);
    /// ugFileExists of an encoded name under Teamcenter: 1, 0, -1, -2 (or -3 when NX failed).
    int32_t doesFileExist(const mzComStringC& name);
    /// tcItemExists with the master, or with the named dataset.
    int32_t doesRevisionExist(const mzComStringC& number, const mzComStringC& revision);
    int32_t doesDatasetExist(const mzComStringC& number, const mzComStringC& revision,
                             const mzComStringC& dataset);
    /// A "qtrtools.array" of the item's revision ids in NX's order (empty when there is no item
    /// or NX fails); no object when the catalogue cannot make the array.
    mzIDispatchC getItemRevisions(const mzComStringC& number);
    /// The number, or the revision, of an encoded name; "" when it does not decode.
    mzComStringC getDecodedPartName(const mzComStringC& name);
    mzComStringC getDecodedPartRevision(const mzComStringC& name);
    /// A "scripting.dictionary" (CompareMode 1) of "datasetType" and "datasetName"; without
    /// entries when the name does not decode; no object when the catalogue cannot make it.
    mzIDispatchC getDecodedPartDatasetName(const mzComStringC& name);
    /// NX's output code of the PDM-server function (0 when NX sets none). Without Teamcenter
    /// nothing is sent, LastError becomes "Teamcenter is not active" and the answer is 0. The
    /// function number and the input's length are logged, never the input.
    int32_t invokePDMServer(int32_t function, const mzComStringC& input);

private:
    mzComStringC m_defaultItemType;
};

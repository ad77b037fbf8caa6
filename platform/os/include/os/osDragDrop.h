// Drag and drop (the Linux form of the Windows OLE drag and drop): global atoms and window
// properties, clipboard formats by name, the data-transfer interfaces and storage media, the
// drop targets registered on windows, and a drag loop whose key states a test scripts.
#pragma once

#include "os/osComTypes.h"
#include "os/osGlobalMemory.h"
#include "os/osWindow.h"

#include <cstdint>
#include <string_view>
#include <vector>

// clang-format off
inline constexpr osHResult kOsDragDropDrop               = 0x00040100;
inline constexpr osHResult kOsDragDropCancel             = 0x00040101;
inline constexpr osHResult kOsDragDropUseDefaultCursors  = 0x00040102;
inline constexpr osHResult kOsDragDropNotRegistered      = static_cast<osHResult>(0x80040100);
inline constexpr osHResult kOsDragDropAlreadyRegistered  = static_cast<osHResult>(0x80040101);
inline constexpr osHResult kOsDragDropInvalidWindow      = static_cast<osHResult>(0x80040102);
inline constexpr osHResult kOsDvFormatEtc                = static_cast<osHResult>(0x80040064);
inline constexpr osHResult kOsDvTymed                    = static_cast<osHResult>(0x80040069);

inline constexpr uint32_t kOsDropEffectNone   = 0;
inline constexpr uint32_t kOsDropEffectCopy   = 1;
inline constexpr uint32_t kOsDropEffectMove   = 2;
inline constexpr uint32_t kOsKeyLeftButton    = 1;
inline constexpr uint32_t kOsKeyRightButton   = 2;
inline constexpr uint16_t kOsClipboardHDrop   = 15;
inline constexpr uint32_t kOsAspectContent    = 1;
inline constexpr uint32_t kOsTymedHGlobal     = 1;
inline constexpr uint32_t kOsDataDirGet       = 1;
// clang-format on

/// The name "OleDropTargetInterface" of the window property that holds a window's drop target.
inline constexpr std::u16string_view kOsDropTargetProperty = u"OleDropTargetInterface";

// ---- atoms and window properties --------------------------------------------------------------

/// The atom of name (compared ignoring ASCII case), made when new; 0 for an empty name.
uint16_t osGlobalAddAtom(std::u16string_view name);
/// The atom of name, or 0 when there is none.
uint16_t osGlobalFindAtom(std::u16string_view name);
/// The window's property of atom, or null.
void* osGetProp(osWindowHandle window, uint16_t atom);
/// False for a window that does not exist or atom 0.
bool osSetProp(osWindowHandle window, uint16_t atom, void* value);
/// Removes the property and answers what it held (null when none).
void* osRemoveProp(osWindowHandle window, uint16_t atom);

/// The number of the clipboard format of name (at or above 0xC000; the same for names that
/// differ only in ASCII case); 0 for an empty name.
uint32_t osRegisterClipboardFormat(std::u16string_view name);

// ---- data transfer ----------------------------------------------------------------------------

struct osFormatEtcS {
    uint16_t m_format = 0;
    void* m_targetDevice = nullptr;
    uint32_t m_aspect = kOsAspectContent;
    int32_t m_index = -1;
    uint32_t m_tymed = kOsTymedHGlobal;
};

/// Data on a storage medium; a release object, when given, owns the data instead of the
/// receiver.
struct osStgMediumS {
    uint32_t m_tymed = 0;
    osGlobalHandle m_global = 0;
    osIUnknown* m_releaseObject = nullptr;
};

/// Frees the medium's data as the rules say: a release object alone is released; otherwise a
/// memory block is freed. The medium is emptied.
void osReleaseStgMedium(osStgMediumS* medium);

struct osIEnumFormatEtc : osIUnknown {
    virtual osHResult Next(uint32_t count, osFormatEtcS* out, uint32_t* fetched) = 0;
    virtual osHResult Skip(uint32_t count) = 0;
    virtual osHResult Reset() = 0;
    virtual osHResult Clone(osIEnumFormatEtc** out) = 0;

protected:
    ~osIEnumFormatEtc() = default;
};

struct osIDataObject : osIUnknown {
    virtual osHResult GetData(const osFormatEtcS* format, osStgMediumS* medium) = 0;
    virtual osHResult GetDataHere(const osFormatEtcS* format, osStgMediumS* medium) = 0;
    virtual osHResult QueryGetData(const osFormatEtcS* format) = 0;
    virtual osHResult GetCanonicalFormatEtc(const osFormatEtcS* format, osFormatEtcS* out) = 0;
    virtual osHResult SetData(const osFormatEtcS* format, osStgMediumS* medium, bool release) = 0;
    virtual osHResult EnumFormatEtc(uint32_t direction, osIEnumFormatEtc** out) = 0;
    virtual osHResult DAdvise(const osFormatEtcS* format, uint32_t flags, osIUnknown* sink,
                              uint32_t* connection) = 0;
    virtual osHResult DUnadvise(uint32_t connection) = 0;
    virtual osHResult EnumDAdvise(osIUnknown** out) = 0;

protected:
    ~osIDataObject() = default;
};

struct osIDropTarget : osIUnknown {
    virtual osHResult DragEnter(osIDataObject* data, uint32_t keyState, osPointS point,
                                uint32_t* effect) = 0;
    virtual osHResult DragOver(uint32_t keyState, osPointS point, uint32_t* effect) = 0;
    virtual osHResult DragLeave() = 0;
    virtual osHResult Drop(osIDataObject* data, uint32_t keyState, osPointS point,
                           uint32_t* effect) = 0;

protected:
    ~osIDropTarget() = default;
};

struct osIDropSource : osIUnknown {
    virtual osHResult QueryContinueDrag(bool escapePressed, uint32_t keyState) = 0;
    virtual osHResult GiveFeedback(uint32_t effect) = 0;

protected:
    ~osIDropSource() = default;
};

// ---- drop targets and the drag loop -----------------------------------------------------------

/// Puts target on the window (a reference is kept, and the window's property
/// "OleDropTargetInterface" holds it). kOsDragDropInvalidWindow for a missing window,
/// kOsDragDropAlreadyRegistered when the window has one, kOsInvalidArg for a null target.
osHResult osRegisterDragDrop(osWindowHandle window, osIDropTarget* target);
/// Takes the window's target off and releases it; kOsDragDropNotRegistered when it has none.
osHResult osRevokeDragDrop(osWindowHandle window);

/// Runs a drag of data: polls source's QueryContinueDrag with the scripted key states
/// (osScriptDrag), giving feedback after each poll that goes on. At a drop the effect is the
/// scripted drop effect within allowed and the data is fetched in the file-drop format as a
/// receiver would (and its medium released); a cancel, or a script that runs out, gives the
/// effect none and kOsDragDropCancel.
osHResult osDoDragDrop(osIDataObject* data, osIDropSource* source, uint32_t allowed,
                       uint32_t* effect);

// ---- test controls ----------------------------------------------------------------------------
struct osDragPollS {
    bool m_escape = false;
    uint32_t m_keyState = 0;
};
/// The polls of the next drags and the effect the drop target chooses.
void osScriptDrag(std::vector<osDragPollS> polls, uint32_t dropEffect);
/// What the last drag did: how many polls it made, its result, and the bytes a drop fetched.
struct osDragRecordS {
    int32_t m_polls = 0;
    int32_t m_feedbacks = 0;
    osHResult m_result = kOsOk;
    std::vector<unsigned char> m_dropped;
};
osDragRecordS osLastDrag();
/// The target registered on the window (no reference added), or null.
osIDropTarget* osRegisteredDropTarget(osWindowHandle window);

// The Linux forms of the Windows component-object types the product uses: status codes, class
// and interface ids, the root interface, variants and late-bound calls with type information,
// and the exception that carries a status. Interfaces are abstract classes with the Windows
// operations in the Windows order; nothing here is shared with another process.
#pragma once

#include <cstdint>
#include <string>

using osHResult = int32_t;

// clang-format off
inline constexpr osHResult kOsOk                  = 0;
inline constexpr osHResult kOsFalse               = 1;
inline constexpr osHResult kOsNotImpl             = static_cast<osHResult>(0x80004001);
inline constexpr osHResult kOsNoInterface         = static_cast<osHResult>(0x80004002);
inline constexpr osHResult kOsPointer             = static_cast<osHResult>(0x80004003);
inline constexpr osHResult kOsFail                = static_cast<osHResult>(0x80004005);
inline constexpr osHResult kOsUnexpected          = static_cast<osHResult>(0x8000FFFF);
inline constexpr osHResult kOsOutOfMemory         = static_cast<osHResult>(0x8007000E);
inline constexpr osHResult kOsInvalidArg          = static_cast<osHResult>(0x80070057);
inline constexpr osHResult kOsDispMemberNotFound  = static_cast<osHResult>(0x80020003);
inline constexpr osHResult kOsDispUnknownName     = static_cast<osHResult>(0x80020006);
inline constexpr osHResult kOsDispException       = static_cast<osHResult>(0x80020009);
inline constexpr osHResult kOsDispArrayIsLocked   = static_cast<osHResult>(0x8002000D);
inline constexpr osHResult kOsMkUnavailable       = static_cast<osHResult>(0x800401E3);
// clang-format on

inline bool osSucceeded(osHResult result) {
    return result >= 0;
}

/// A class or interface id.
struct osGuidS {
    uint32_t m_data1 = 0;
    uint16_t m_data2 = 0;
    uint16_t m_data3 = 0;
    uint8_t m_data4[8] = {};

    friend bool operator==(const osGuidS&, const osGuidS&) = default;
};

/// The ids of the interfaces of the platform's own: {xxxxxxxx-0000-0000-C000-000000000046}.
constexpr osGuidS osSystemInterfaceId(uint32_t data1) {
    return osGuidS{data1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

// clang-format off
inline constexpr osGuidS kOsIidNull            = {};
inline constexpr osGuidS kOsIidIUnknown        = osSystemInterfaceId(0x00000000);
inline constexpr osGuidS kOsIidIMoniker        = osSystemInterfaceId(0x0000000F);
inline constexpr osGuidS kOsIidIRunningObjects = osSystemInterfaceId(0x00000010);
inline constexpr osGuidS kOsIidIMessageFilter  = osSystemInterfaceId(0x00000016);
inline constexpr osGuidS kOsIidIEnumFormatEtc  = osSystemInterfaceId(0x00000103);
inline constexpr osGuidS kOsIidIDataObject     = osSystemInterfaceId(0x0000010E);
inline constexpr osGuidS kOsIidIDropSource     = osSystemInterfaceId(0x00000121);
inline constexpr osGuidS kOsIidIDropTarget     = osSystemInterfaceId(0x00000122);
inline constexpr osGuidS kOsIidIDispatch       = osSystemInterfaceId(0x00020400);
inline constexpr osGuidS kOsIidITypeInfo       = osSystemInterfaceId(0x00020401);
// clang-format on

/// The registry text of an id: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
std::u16string osStringFromClsid(const osGuidS& id);

/// The root interface. Counts are the object's affair (single- or multi-threaded).
struct osIUnknown {
    /// kOsOk with one reference in *out, or kOsNoInterface with *out null.
    virtual osHResult QueryInterface(const osGuidS& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~osIUnknown() = default;
};

/// Releases an interface pointer (null: nothing) when the scope ends.
template <class I> class osReleaseOnExitT {
public:
    explicit osReleaseOnExitT(I* object) : m_object(object) {}
    ~osReleaseOnExitT() {
        if (m_object != nullptr) {
            m_object->Release();
        }
    }
    osReleaseOnExitT(const osReleaseOnExitT&) = delete;
    osReleaseOnExitT& operator=(const osReleaseOnExitT&) = delete;

private:
    I* m_object;
};

// ---- variants and late-bound calls ------------------------------------------------------------

// clang-format off
inline constexpr uint16_t kOsVtEmpty    = 0;
inline constexpr uint16_t kOsVtI4       = 3;
inline constexpr uint16_t kOsVtR8       = 5;
inline constexpr uint16_t kOsVtBstr     = 8;
inline constexpr uint16_t kOsVtDispatch = 9;
inline constexpr uint16_t kOsVtBool     = 11;

inline constexpr uint16_t kOsDispatchMethod         = 1;
inline constexpr uint16_t kOsDispatchPropertyGet    = 2;
inline constexpr uint16_t kOsDispatchPropertyPut    = 4;
inline constexpr int32_t  kOsDispIdPropertyPut      = -3;
inline constexpr uint32_t kOsLocaleSystemDefault    = 1024;
inline constexpr uint32_t kOsLocaleUserDefault      = 2048;
// clang-format on

struct osIDispatch;

/// A variant: the type tag says which field holds the value. A dispatch value holds no
/// reference of its own (the holder manages it).
struct osVariantS {
    uint16_t m_type = kOsVtEmpty;
    int32_t m_int = 0;
    double m_double = 0;
    bool m_bool = false;
    std::u16string m_text;
    osIDispatch* m_dispatch = nullptr;
};

/// The arguments of a late-bound call, in the order handed to Invoke, with the ids of the
/// named ones.
struct osDispParamsS {
    osVariantS* m_arguments = nullptr;
    int32_t* m_namedIds = nullptr;
    uint32_t m_argumentCount = 0;
    uint32_t m_namedCount = 0;
};

/// What a call that raised a script error says of it.
struct osExcepInfoS {
    int32_t m_code = 0;
    std::u16string m_source;
    std::u16string m_description;
};

/// The attributes of a type; only its id is kept.
struct osTypeAttrS {
    osGuidS m_guid;
};

struct osITypeInfo : osIUnknown {
    virtual osHResult GetTypeAttr(osTypeAttrS** out) = 0;
    virtual void ReleaseTypeAttr(osTypeAttrS* attributes) = 0;

protected:
    ~osITypeInfo() = default;
};

struct osIDispatch : osIUnknown {
    virtual osHResult GetTypeInfoCount(uint32_t* out) = 0;
    virtual osHResult GetTypeInfo(uint32_t index, uint32_t locale, osITypeInfo** out) = 0;
    virtual osHResult GetIDsOfNames(const osGuidS& reserved, const char16_t* const* names,
                                    uint32_t count, uint32_t locale, int32_t* ids) = 0;
    virtual osHResult Invoke(int32_t member, const osGuidS& reserved, uint32_t locale,
                             uint16_t flags, osDispParamsS* parameters, osVariantS* result,
                             osExcepInfoS* exception, uint32_t* argumentError) = 0;

protected:
    ~osIDispatch() = default;
};

/// The exception of the component templates: a failed status thrown to the caller.
struct osAtlException {
    osHResult m_hr;
};

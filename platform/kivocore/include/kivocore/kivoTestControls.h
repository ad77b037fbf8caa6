// Test controls of the core library stand-in: counters and failure switches that tests reach
// by symbol name in the loaded library. The plug-in itself never calls them.
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"

/// What the string service has done since the library was loaded.
struct kivoStringStatsS {
    uint64_t created;      // handles made
    uint64_t destroyed;    // handles freed by destroy
    uint64_t live;         // handles made and not yet freed
    uint64_t misuses;      // operations on a handle that is not (or no longer) a text
    uint64_t destroyCalls; // calls of destroy, with or without a text in the cell
};

/// Symbol "kivoTestStringStats": fills *out.
typedef void (*kivoTestStringStatsFn)(kivoStringStatsS* out);

/// Symbol "kivoTestFailStringService": while on, every string operation but destroy answers 1
/// and writes nothing. Returns the previous setting.
typedef bool (*kivoTestFailStringServiceFn)(bool on);

/// What the path service holds.
struct kivoPathStatsS {
    uint64_t live;    // path handles made and not yet released
    uint64_t misuses; // operations on a handle that is not (or no longer) a path
};

/// Symbol "kivoTestPathStats": fills *out.
typedef void (*kivoTestPathStatsFn)(kivoPathStatsS* out);

/// Symbol "kivoTestPathServiceExtended": while off, the path service answers no to
/// "mzIPathService2" (the interface of a library without it). On by default; returns the
/// previous setting.
typedef bool (*kivoTestPathServiceExtendedFn)(bool on);

/// Symbol "kivoTestFailPathFolderQuestions": while on, the path service's isFolder and
/// isDirectory answer 1 and give no answer byte (a file system that cannot tell). Returns the
/// previous setting.
typedef bool (*kivoTestFailPathFolderQuestionsFn)(bool on);

/// What the file and text-stream services have done.
struct kivoFileStatsS {
    uint64_t made;        // file objects made since the library was loaded
    uint64_t live;        // file objects not yet released
    uint64_t liveStreams; // text streams not yet released
    uint64_t misuses;     // operations on a handle that is not (or no longer) a file or stream
};

/// Symbol "kivoTestFileStats": fills *out.
typedef void (*kivoTestFileStatsFn)(kivoFileStatsS* out);

/// Symbol "kivoTestGetterCalls": how often the exported service getter of that name was
/// called since the library was loaded (0 for a name that is no getter).
typedef uint64_t (*kivoTestGetterCallsFn)(const char* symbol);

/// Symbol "kivoTestAddTranslation": enters the translation of text in domain into the
/// catalogue the string service's translate consults; a null domain empties the catalogue.
typedef void (*kivoTestAddTranslationFn)(const char16_t* domain, const char16_t* text,
                                         const char16_t* translation);

/// Symbol "kivoTestReadTranslationTable": reads the translation table file at path (UTF-8) as
/// the library reads its shipped "translations_en.txt" and answers the number of entries; its
/// errors ("file:line: message" lines, "" when none) go into errors, cut to capacity - 1 bytes.
typedef uint32_t (*kivoTestReadTranslationTableFn)(const char* path, char* errors,
                                                   uint32_t capacity);

/// Symbol "kivoTestShippedTranslation": the English text of the shipped table for text in
/// domain, whatever the user's language; null when the table has none. The text lives as long as
/// the library.
typedef const char16_t* (*kivoTestShippedTranslationFn)(const char16_t* domain,
                                                        const char16_t* text);

/// What the remoting engine holds and has done since the library was loaded.
struct kivoEngineStatsS {
    uint32_t attachedLists;           // server-state lists attached now
    uint32_t startedCells;            // module cells for which the server was started
    bool running;                     // the server runs
    uint32_t serverStarts;            // startServer calls that answered 0
    uint32_t factories;               // class factories registered now
    uint32_t runningObjects;          // running objects registered now
    uint32_t marshallerRegistrations; // registerFirst and registerSecond calls accepted
    uint32_t marshallerFlag;          // the flag last set on the marshaller
    uint32_t liveCallableObjects;     // objects of the engine's classes called by name, alive now
};

/// Symbol "kivoTestEngineStats": fills *out.
typedef void (*kivoTestEngineStatsFn)(kivoEngineStatsS* out);

/// One class a factory reported to the engine's class registrar while listing its classes.
struct kivoListedClassS {
    const char* className;      // the identity's name (8-bit)
    const char16_t* modulePath; // the module file the factory named, NUL-ended
};

/// Symbol "kivoTestListClasses": the engine asks every registered class factory for its class
/// list (as it does when it takes a module's classes into its registry), handing over its
/// change counter, and calls visit(context, entry) for each class reported. Returns the number
/// of factories asked.
typedef uint32_t (*kivoTestListClassesFn)(void (*visit)(void* context,
                                                        const kivoListedClassS* entry),
                                          void* context);

/// Symbol "kivoTestClassChanges": the engine's change counter of its class registry, as the
/// factories it handed it to have counted.
typedef int32_t (*kivoTestClassChangesFn)();

/// Symbol "kivoTestFailEngine": while on, the getter mzComGetEngineRemote answers 1 and hands
/// out nothing. Returns the previous setting.
typedef bool (*kivoTestFailEngineFn)(bool on);

/// Symbol "kivoTestFailServerStarts": the next count calls of startServer answer 1 and start
/// nothing. Returns the count that was still pending.
typedef uint32_t (*kivoTestFailServerStartsFn)(uint32_t count);

/// Symbol "kivoTestFailMarshaller": while on, the engine creates no system marshaller by class
/// name. Returns the previous setting.
typedef bool (*kivoTestFailMarshallerFn)(bool on);

/// Work for one thread: runs on that thread inside its next pump of the engine.
typedef void (*kivoEngineWorkFn)(void* context);

/// Symbol "kivoTestEnginePost": queues work(context) for the thread of that id.
typedef void (*kivoTestEnginePostFn)(uint32_t threadId, kivoEngineWorkFn work, void* context);

/// What the variant, variant-array, binary and data-stream services hold and have done.
struct kivoVariantStatsS {
    uint64_t variantCalls;      // calls of the variant service's operations
    uint64_t arrayCalls;        // calls of the variant-array service's operations
    uint64_t liveVariants;      // variants made and not yet destroyed
    uint64_t liveArrays;        // arrays made and not yet destroyed
    uint64_t liveBinaries;      // blocks of bytes made and not yet destroyed
    uint64_t liveStreams;       // data streams made and not yet destroyed
    uint64_t misuses;           // operations on a handle that is not (or no longer) live
    uint64_t typeRegistrations; // calls of registerCustomType
    uint64_t customTypes;       // custom type records registered
};

/// Symbol "kivoTestVariantStats": fills *out.
typedef void (*kivoTestVariantStatsFn)(kivoVariantStatsS* out);

struct mzLogChannelS;

/// One line the log service was given, as a capture holds it (texts in UTF-8).
struct kivoLogLineS {
    const char* channel;
    uint32_t level;
    const char* sourceFile;
    const char* signature;
    int32_t line;
    const char* text;
};

/// Symbol "kivoTestSetLogLevel": sets the threshold of the named channel (the name "*" sets the
/// one of unnamed channels) and writes it into every kept record of that name. Returns the
/// threshold the name had.
typedef int32_t (*kivoTestSetLogLevelFn)(const char* channel, int32_t level);

/// Symbol "kivoTestLogCapture": while on, lines go to the capture instead of the configured
/// file; switching it on empties the capture. Returns the previous setting.
typedef bool (*kivoTestLogCaptureFn)(bool on);

/// Symbol "kivoTestLogLines": calls visit(context, line) for each captured line, oldest first.
typedef void (*kivoTestLogLinesFn)(void (*visit)(void* context, const kivoLogLineS* line),
                                   void* context);

/// Symbol "kivoTestLogIsKept": true while the service keeps the record (read, not detached).
typedef bool (*kivoTestLogIsKeptFn)(const mzLogChannelS* channel);

/// Symbol "kivoTestLogReadConfiguration": reads KIVOCORE_LOG_LEVELS and KIVOCORE_LOG_FILE anew
/// (as the service does on its first use) and writes the thresholds into every kept record.
typedef void (*kivoTestLogReadConfigurationFn)();

/// What the engine's resource registry did with one record.
struct kivoResourceStatsS {
    uint32_t registrations; // registerResource calls that answered 0
    uint32_t withdrawals;   // withdrawResource calls that answered 0
    bool registered;        // registered now
};

/// Symbol "kivoTestResourceStats": fills *out for the record (all 0 for one never seen).
typedef void (*kivoTestResourceStatsFn)(const void* record, kivoResourceStatsS* out);

/// Symbol "kivoTestDomainRegistrations": how often the translation domain was registered.
typedef uint32_t (*kivoTestDomainRegistrationsFn)(const char16_t* domain);

/// What the engine's application framework was given (texts cut to 127 units, NUL-ended).
struct kivoFrameworkInfoS {
    char16_t name[128];
    char16_t version[128];
    char16_t product[128];
    char16_t group[128];
    char16_t displayName[128];
    uint32_t infoCalls;          // setApplicationInfo calls that answered 0
    uint32_t initCalls;          // initApplicationDone calls that answered 0
    int32_t initValue;           // the value of the last of them
    uint64_t parentWindow;       // the last window given to setParentWindow
    uint32_t quitCalls;          // quit calls of the service side
    mzIUnknown* application;     // the application object held (no reference added), or null
    uint32_t applicationHolds;   // setApplicationObject calls with flags 0 that answered 0
    uint32_t applicationLetGoes; // setApplicationObject calls with flags 128 that let go
};

/// Symbol "kivoTestFrameworkInfo": fills *out.
typedef void (*kivoTestFrameworkInfoFn)(kivoFrameworkInfoS* out);

/// One "connectsignal" call the framework's dispatch object recorded.
struct kivoSignalConnectionS {
    const char16_t* signal;  // as given, NUL-ended
    mzIUnknown* object;      // the object to call (no reference added)
    const char16_t* handler; // the member to call on it
};

/// Symbol "kivoTestFrameworkConnections": calls visit(context, connection) for each recorded
/// connection, in the order they were made.
typedef void (*kivoTestFrameworkConnectionsFn)(void (*visit)(void* context,
                                                             const kivoSignalConnectionS* entry),
                                               void* context);

/// Symbol "kivoTestFrameworkFireSignal": calls the handler of every connection of signal by
/// name on its object (flags 1, no arguments), in connection order. Answers 0 when every call
/// answered 0 (also when nothing is connected), else the code of the first failing call; the
/// number of calls made goes to *called when it is not null.
typedef uint32_t (*kivoTestFrameworkFireSignalFn)(const char16_t* signal, uint32_t* called);

/// Symbol "kivoTestFrameworkFail": the next count calls of the named operation answer 1 and
/// write nothing (0xFFFFFFFF: every call until set again; 0 ends it). Operations:
/// "getFramework", "setApplicationInfo", "setApplicationObject", "getFrameworkObject",
/// "initApplicationDone", "setParentWindow", "quit". Answers false for another name.
typedef bool (*kivoTestFrameworkFailFn)(const char* operation, uint32_t count);

/// Symbol "kivoTestFrameworkSetConnectionCount": what "externalConnectionCount" answers.
typedef void (*kivoTestFrameworkSetConnectionCountFn)(int32_t count);

/// Symbol "kivoTestFrameworkReset": the framework forgets everything it was given (it lets go
/// of the application object and the connected objects) and every failure switch is cleared.
typedef void (*kivoTestFrameworkResetFn)();

/// What objects of the catalogue's tool class "qtrtools.helpfu" do.
enum class kivoHelpfuModeE : int32_t {
    Normal = 0,  // MD5Calculate answers the digest
    Absent = 1,  // the class cannot be created
    Failing = 2, // MD5Calculate fails with code 1
    Empty = 3,   // MD5Calculate answers ""
};

/// Symbol "kivoTestHelpfuMode": sets the mode; answers the previous one.
typedef kivoHelpfuModeE (*kivoTestHelpfuModeFn)(kivoHelpfuModeE mode);

/// What objects of that class did since the library was loaded.
struct kivoHelpfuStatsS {
    uint64_t created; // objects made by class name
    uint64_t calls;   // MD5Calculate calls with well-formed arguments, whatever they answered
};

/// Symbol "kivoTestHelpfuStats": fills *out.
typedef void (*kivoTestHelpfuStatsFn)(kivoHelpfuStatsS* out);

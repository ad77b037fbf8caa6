// Threads of the platform: ids of the calling thread and process, sleeping, liveness of threads
// and processes by id, and handles of threads that can be started, queried and waited for.
#pragma once

#include <cstdint>
#include <memory>

// Kernel ids, unique among the live threads and processes of the machine.
uint32_t osCurrentThreadId();
uint32_t osCurrentProcessId();
void osSleep(uint32_t milliseconds);
// True while the thread of that id runs in this process.
bool osIsThreadAlive(uint32_t threadId);
// True while a process of that id exists (also one of another user).
bool osIsProcessAlive(uint32_t processId);

// A thread's shared state: whether it has finished and its exit code. Copies of a handle refer
// to the same thread; the thread's resources go when the thread has ended and no handle is left.
struct osThreadS;
using osThreadHandle = std::shared_ptr<osThreadS>;
using osThreadRoutine = uint32_t (*)(uint64_t argument);

// Starts a thread that runs routine(argument); its result is the thread's exit code. Answers a
// null handle (and leaves *threadId alone) when the platform refuses to create the thread.
osThreadHandle osStartThread(osThreadRoutine routine, uint64_t argument, uint32_t* threadId);
// A handle of the calling thread (the same state for every call on one thread).
osThreadHandle osCurrentThread();
// True once the thread's routine has returned or the thread has ended by any other way.
bool osHasThreadFinished(const osThreadHandle& thread);
// Blocks until the thread has finished and, for a thread started here, is gone; stores its
// exit code when exitCode is not null. Answers false for a null handle and for the calling
// thread's own handle (a wait that could never end).
bool osWaitForThread(const osThreadHandle& thread, uint32_t* exitCode);
// Ends the calling thread with the exit code; its stack is unwound first.
[[noreturn]] void osExitThread(uint32_t exitCode);

#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "run/CZxCoreCopyReport.h"

// What one run told its caller, gathered by the three plain callbacks the driver takes. One
// recorder is active at a time (the callbacks are plain functions); each test makes its own.
class CCopyRunRecorder
{
public:
    CCopyRunRecorder();
    ~CCopyRunRecorder();
    CCopyRunRecorder(const CCopyRunRecorder&) = delete;
    CCopyRunRecorder& operator=(const CCopyRunRecorder&) = delete;

    static ProgressCallback Progress() { return &OnProgress; }
    static ErrorCallback Error() { return &OnError; }
    static MessageCallback Message() { return &OnMessage; }

    std::vector<std::pair<int, int>> progress;
    std::vector<CString> errors;
    std::vector<CString> messages;
    // Called with each message as it arrives (on the run's thread), for tests that act mid-run.
    void (*pOnMessage)(const CString& strMessage) = nullptr;

    bool HasMessage(const CString& strText) const;
    // Every message and error in arrival order, errors marked "-- ", as one text for a failure.
    std::string Describe() const;

private:
    static void OnProgress(int& nOperation, int& nTotal);
    static void OnError(CString& strText);
    static void OnMessage(CString& strText);

    std::mutex m_lock;
    std::vector<CString> m_all;
};

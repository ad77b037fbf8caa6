// Message boxes: on this platform none is shown. Each box goes to the installed sink, which by
// default writes it to the standard error stream; tests install a recorder and read it back.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Receives every message box; called on the thread that shows the box.
class osMessageBoxSinkC {
public:
    virtual ~osMessageBoxSinkC() = default;
    virtual void show(std::string_view text, std::string_view title) = 0;
};

// Shows a box with one OK button and no owner window: hands text and title (UTF-8) to the
// sink and returns at once.
void osMessageBox(std::string_view text, std::string_view title);
// Installs a sink (null reinstalls the default one) and answers the one it replaces. The sink
// must outlive its installation.
osMessageBoxSinkC* osSetMessageBoxSink(osMessageBoxSinkC* sink);

// Test control: records every box shown while it lives. Installs itself on construction and
// puts the previous sink back on destruction.
class osMessageBoxRecorderC : public osMessageBoxSinkC {
public:
    struct boxS {
        std::string m_text;
        std::string m_title;
    };

    osMessageBoxRecorderC();
    ~osMessageBoxRecorderC() override;
    osMessageBoxRecorderC(const osMessageBoxRecorderC&) = delete;
    osMessageBoxRecorderC& operator=(const osMessageBoxRecorderC&) = delete;

    void show(std::string_view text, std::string_view title) override;
    // The boxes shown so far, oldest first.
    std::vector<boxS> boxes() const;

private:
    osMessageBoxSinkC* m_previous;
    mutable std::mutex m_mutex; // guards m_boxes: boxes may come from any thread
    std::vector<boxS> m_boxes;
};

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/i_busy_indicator.h"

namespace vmu::test {

/// Counts the hourglass phases and progress calls, and keeps the work and items they name.
class RecordingBusyIndicator final : public IBusyIndicator {
public:
    int begins = 0;
    int ends = 0;
    int progressCalls = 0;
    bool busy = false;
    std::vector<std::string> works;
    std::vector<std::string> items;
    int cancellableBegins = 0;
    /// Cancelled() answers true once this many items have been named since the cancellable
    /// work began (never when negative).
    int cancelAfterItems = -1;

    void begin() override
    {
        ++begins;
        busy = true;
    }
    void progress(std::size_t, std::size_t) override { ++progressCalls; }
    void end() override
    {
        ++ends;
        busy = false;
    }
    void beginWork(const std::string& work) override
    {
        works.push_back(work);
        begin();
    }
    void progressAt(std::size_t done, std::size_t total, const std::string& item) override
    {
        items.push_back(item);
        progress(done, total);
    }
    void beginCancellableWork(const std::string& work) override
    {
        ++cancellableBegins;
        m_itemsBeforeCancellable = items.size();
        beginWork(work);
    }
    bool cancelled() override
    {
        return cancelAfterItems >= 0 && items.size() - m_itemsBeforeCancellable >=
                                            static_cast<std::size_t>(cancelAfterItems);
    }

private:
    std::size_t m_itemsBeforeCancellable = 0;
};

}  // namespace vmu::test

/*
 * Keeps one mutex-guarded record of wiring faults for the whole process and adds a line to it for
 * each empty field that CheckRefs reports. ReportEmptyRef stores the line, hands it to the
 * listener, then logs it or passes it to CheckFailed, depending on the collect switch. Holding is
 * worked out from the same list, by comparing its length now with the length noted when holding
 * was set. The unwire request goes the other way: CheckRefs reads it and empties the field before
 * checking.
 */
#include "platform/core/Refs.h"

#include "platform/core/Log.h"

#include <mutex>

namespace mew {

namespace {

struct WiringFaults {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool collect = false;
    bool hold = false;
    std::size_t holdFrom = 0; // the faults known when holding began
    std::function<void(const std::string&)> listener;
    std::string unwireOwner, unwireField;
    bool unwireFound = false;
};

// Built on first use, so a caller running during static initialization still finds it constructed.
WiringFaults& Faults() {
    static WiringFaults faults;
    return faults;
}

} // namespace

std::size_t WiringFaultCount() {
    std::lock_guard lock(Faults().mutex);
    return Faults().lines.size();
}

std::vector<std::string> WiringFaultLines() {
    std::lock_guard lock(Faults().mutex);
    return Faults().lines;
}

void SetCollectWiringFaults(bool collect) {
    std::lock_guard lock(Faults().mutex);
    Faults().collect = collect;
}

// Each call moves the mark, so faults already listed stop counting: with 2 lines present here,
// WiringHeld turns true at the third.
void SetHoldFaultyWiring(bool hold) {
    std::lock_guard lock(Faults().mutex);
    Faults().hold = hold;
    Faults().holdFrom = Faults().lines.size();
}

bool WiringHeld() {
    std::lock_guard lock(Faults().mutex);
    return Faults().hold && Faults().lines.size() > Faults().holdFrom;
}

void SetWiringFaultListener(std::function<void(const std::string&)> listener) {
    std::lock_guard lock(Faults().mutex);
    Faults().listener = std::move(listener);
}

void SetUnwireRequest(std::string owner, std::string field) {
    std::lock_guard lock(Faults().mutex);
    Faults().unwireOwner = std::move(owner);
    Faults().unwireField = std::move(field);
    Faults().unwireFound = false;
}

bool UnwiredFieldFound() {
    std::lock_guard lock(Faults().mutex);
    return Faults().unwireFound;
}

namespace detail {

// For "a, b ,c" and index 1, the loop drops "a,", the cut at the next comma leaves " b " and
// trimming gives "b". An index past the last name gives an empty view.
std::string_view RefsName(std::string_view names, std::size_t index) {
    for (; index > 0; --index) {
        const size_t comma = names.find(',');
        if (comma == std::string_view::npos) return {};
        names.remove_prefix(comma + 1);
    }
    names = names.substr(0, names.find(','));
    while (!names.empty() && (names.front() == ' ' || names.front() == '\n'))
        names.remove_prefix(1);
    while (!names.empty() && (names.back() == ' ' || names.back() == '\n'))
        names.remove_suffix(1);
    return names;
}

void ReportEmptyRef(const char* file, int line, const char* owner, std::string_view field,
                    const char* builder, bool& reported) {
    if (reported) return;
    const std::string message =
        std::string(owner) + "." + std::string(field) + " is empty: " + builder + " wires it";
    bool collect = false;
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard lock(Faults().mutex);
        Faults().lines.push_back(message);
        collect = Faults().collect;
        listener = Faults().listener;
    }
    // Runs on a copy after the lock is released: the mutex is not recursive, so a listener that
    // calls WiringFaultLines must not find it held by its own thread.
    if (listener) listener(message);
    if (collect) {
        reported = true;
        Log::Error("Programming error: " + message + " (" + file + ":" + std::to_string(line) + ")");
        return;
    }
    CheckFailed(file, line, message, reported);
}

bool UnwireRequestedFor(const char* owner) {
    std::lock_guard lock(Faults().mutex);
    return !Faults().unwireOwner.empty() && Faults().unwireOwner == owner;
}

// Compares the field name alone; CheckRefs must have matched the owner through UnwireRequestedFor
// first.
bool ShouldUnwire(std::string_view field) {
    std::lock_guard lock(Faults().mutex);
    if (Faults().unwireField != field) return false;
    Faults().unwireFound = true;
    return true;
}

} // namespace detail

} // namespace mew

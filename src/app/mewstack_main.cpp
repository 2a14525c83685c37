#include "platform/core/Log.h"

int main() {
    mew::Log::Info("mewstack starting");
    return 0;
}

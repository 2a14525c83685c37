#pragma once
// The shell's part of the automation `state` answer: language, text size, which popups are open, the
// promo panel's state and the last notice.
#include <nlohmann/json.hpp>

nlohmann::json ShellState();

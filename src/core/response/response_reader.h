#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/files/byte_source.h"
#include "core/response/messages.h"
#include "core/response/response_slot.h"

namespace tonplot {

// The line error of the file named `fileName`, in the environment's language: in Russian
// "Ошибка в %d-й строке", a line feed, 37 blanks and "Файл имеет некорректный формат".
std::string LineErrorMessage(int lineNumber, std::string_view fileName = {});

// The refusal of a file in which no line holds three numbers, laid out as the line error.
std::string NoPointsMessage(std::string_view fileName = {});

struct ReadResult {
  bool ok = true;
  int errorLine = 0;      // the line (counted from 1 after the ignored first line) of a line error
  bool noPoints = false;  // not ok because no line held three numbers
};

// Reads an FRD or ZMA text stream into `slot`, whose Freqs must hold the grid: ignores the first
// line, calls `afterFirstLine`, resamples the points onto the grid into Magnitudes and Phases
// (resized to the grid), fills the tail and sets Peak (from -100 for kind 'F', 0 for 'Z').
// On a line error the arrays hold partial data; the caller discards them. A file without a
// point is refused too: it would otherwise load as a flat line at the last level read.
ReadResult ReadResponseStream(ByteSource& in, char kind, ResponseSlot& slot,
                              const std::function<void()>& afterFirstLine = {});

}  // namespace tonplot

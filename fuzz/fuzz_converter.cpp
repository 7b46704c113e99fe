// Arbitrary bytes through the converter: whatever it writes loads in the response reader without a
// line error to exactly the points it converted, the check calls it whole, the one-pass writer
// agrees with the sorted points, and how the bytes arrive changes nothing. The check's view of the
// reader agrees with the reader on the bytes themselves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert/converted_text.h"
#include "core/convert/export_check.h"
#include "core/convert/export_reader.h"
#include "core/convert/strict_reading.h"
#include "core/files/byte_source.h"
#include "core/response/response_reader.h"
#include "fuzz_support.h"
#include "support/paced_source.h"

namespace {

using namespace tonplot;

ReadResult Read(std::string_view text) {
  ResponseSlot slot;
  slot.Freqs = FuzzGrid();
  MemorySource in(text);
  return ReadResponseStream(in, kKindFrd, slot);
}

}  // namespace

// The usable points of the data lines read the general way, sorted.
std::vector<ExportPoint> ReferencePoints(std::string_view bytes) {
  std::vector<ExportPoint> points;
  for (const ExportLine& line : ReadExportLines(bytes))
    if (line.usable) points.push_back(line.point);
  OrderPoints(points);
  return points;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text(bytes);
  PrepareExportText(text);

  const ConvertedExport converted = ConvertExport(bytes);
  const std::vector<ExportPoint> points = ReferencePoints(bytes);
  if (converted.refusal.empty()) {
    FUZZ_REQUIRE(converted.text == ConvertedText(points));
    FUZZ_REQUIRE(converted.points == points.size());
  }
  for (std::size_t chunk : {std::size_t{1}, std::size_t{13}}) {
    tonplot::testing::PacedSource pieces(bytes, chunk);
    ConvertedExport streamed;
    FUZZ_REQUIRE(ConvertExportStream(pieces, streamed));
    FUZZ_REQUIRE(streamed.text == converted.text);
    FUZZ_REQUIRE(streamed.refusal == converted.refusal);
  }

  if (converted.points > 0 && converted.refusal.empty()) {
    FUZZ_REQUIRE(Read(converted.text).ok);
    const CheckReport report = CheckExportText(converted.text);
    FUZZ_REQUIRE(report.verdict == CheckVerdict::LoadsWhole);
    FUZZ_REQUIRE(ConvertedPoints(ConvertExport(converted.text)) == points);
  }

  const ReadResult real = Read(text);
  const StrictReading strict = ReadStrictly(text);
  FUZZ_REQUIRE(strict.lineError == (!real.ok && !real.noPoints));
  FUZZ_REQUIRE((!strict.lineError && !strict.anyPoint) == real.noPoints);
  FUZZ_REQUIRE(!strict.lineError || strict.lines.back().readerLine == real.errorLine);
  return 0;
}

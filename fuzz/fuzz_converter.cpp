// Arbitrary bytes through the converter: whatever it writes loads in the response reader without a
// line error to exactly the points it converted, the check calls it whole, the one-pass writer
// agrees with the sorted points, and how the bytes arrive changes nothing. The check's view of the
// reader agrees with the reader on the bytes themselves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/convert/converted_text.h"
#include "core/convert/export_check.h"
#include "core/convert/export_reader.h"
#include "core/convert/strict_reading.h"
#include "core/files/byte_source.h"
#include "core/response/response_reader.h"
#include "fuzz_support.h"

namespace {

using namespace tonplot;

ReadResult Read(std::string_view text) {
  ResponseSlot slot;
  slot.Freqs = FuzzGrid();
  MemorySource in(text);
  return ReadResponseStream(in, kKindFrd, slot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text(bytes);
  PrepareExportText(text);

  const ConvertedExport converted = ConvertExport(text);
  const ExportPoints points = ReadExportPoints(text);
  FUZZ_REQUIRE(converted.text == ConvertedText(points.points));
  FUZZ_REQUIRE(converted.points == points.points.size());
  FUZZ_REQUIRE(converted.dataLines == points.dataLines);
  for (std::size_t chunk : {std::size_t{1}, std::size_t{13}}) {
    ChunkedSource pieces(bytes, chunk);
    ConvertedExport streamed;
    FUZZ_REQUIRE(ConvertExportStream(pieces, streamed));
    FUZZ_REQUIRE(streamed.text == converted.text);
  }

  if (converted.points > 0) {
    FUZZ_REQUIRE(Read(converted.text).ok);
    const CheckReport report = CheckExportText(converted.text);
    FUZZ_REQUIRE(report.verdict == CheckVerdict::LoadsWhole);
    FUZZ_REQUIRE(ReadExportPoints(converted.text).points == points.points);
  }

  const ReadResult real = Read(text);
  const StrictReading strict = ReadStrictly(text);
  FUZZ_REQUIRE(strict.lineError == (!real.ok && !real.noPoints));
  FUZZ_REQUIRE((!strict.lineError && !strict.anyPoint) == real.noPoints);
  FUZZ_REQUIRE(!strict.lineError || strict.lines.back().readerLine == real.errorLine);
  return 0;
}

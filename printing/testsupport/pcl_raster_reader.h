// A PCL reader for the tests, written from the PCL escape grammar and the
// raster compression formats, independent of the encoder: it splits a job into
// escapes and raster rows, keeps a seed row per plane (cleared by a vertical
// move and by the start of raster graphics) and decodes methods 0, 2, 3 and 9.
// A plane left out of a row repeats its seed under methods 3 and 9. The
// raster width ("\033*r#S") counts dots of the coarsest plane; a plane of
// twice its bytes spans twice as many, and what lies past the width is cut.
//
// Every row is placed on the page as a printer that advances by the declared
// resolution places it: a row, and each row of a vertical move, advances by
// one row of the raster's row resolution, which a configure raster data
// command declares (its colour components' resolution down when it has
// colour, else its one component's) and "\033*t#R" sets where there is none.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport::pcl {

// Row decoders: `row` is the seed on entry (methods 3 and 9) and the row on exit.
void DecodeMethod0(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row);
void DecodeMethod2(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row);
void DecodeMethod3(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row);
void DecodeMethod9(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row);

struct PclEscape {
  char parameterized = 0;  // '*', '&', '%', ... or 0 for a two-character escape
  char group = 0;          // 'b', 'r', 'p', ...
  std::string value;       // the value field as written ("-300", "3")
  char parameter = 0;      // the terminating or combining letter, upper case
  std::string Text() const { return std::string(1, parameterized) + group + value + parameter; }
};

class PclRasterReader {
 public:
  // Row bytes of each plane (plane 0 first); rows wider are cut, shorter padded.
  explicit PclRasterReader(std::vector<std::size_t> plane_bytes) : plane_bytes_(std::move(plane_bytes)) {}

  // The planes of the rows after a configure raster data command ("\033*g#W")
  // of `components` components; without one the planes stay as they were.
  void SetLayout(int components, std::vector<std::size_t> plane_bytes) {
    layouts_.push_back({components, std::move(plane_bytes)});
  }

  // Parses a whole job. Returns false (with error()) on a malformed escape.
  bool Parse(const std::vector<std::uint8_t>& job);

  const std::vector<PclEscape>& escapes() const { return escapes_; }   // every escape but raster data
  const std::vector<std::vector<std::vector<std::uint8_t>>>& rows() const { return rows_; }  // [row][plane]
  // Where each row of rows() starts down the page, in 1/7200 inch from the
  // first row, and the row resolution it was read at.
  const std::vector<long>& row_tops() const { return row_tops_; }
  const std::vector<int>& row_resolutions() const { return row_resolutions_; }
  // The row resolution before any declaration (300 unless set).
  void SetRowResolution(int dpi) { row_resolution_ = dpi; }
  const std::string& error() const { return error_; }
  std::size_t plain_bytes() const { return plain_bytes_; }  // bytes outside escapes

 private:
  void TransferPlane(const std::vector<std::uint8_t>& data, bool ends_row);
  void MoveDown(long rows);
  void EndRow();
  void ResetSeeds();
  void UseLayout(const std::vector<std::size_t>& plane_bytes);
  void ConfigureRaster(const std::vector<std::uint8_t>& data);

  std::vector<std::size_t> plane_bytes_;
  std::vector<std::pair<int, std::vector<std::size_t>>> layouts_;
  std::size_t raster_width_ = 0;  // dots; 0 until set
  std::vector<std::vector<std::uint8_t>> seeds_;
  std::vector<std::vector<std::uint8_t>> current_;
  std::size_t next_plane_ = 0;
  int method_ = 0;
  std::vector<PclEscape> escapes_;
  std::vector<std::vector<std::vector<std::uint8_t>>> rows_;
  void PlaceRow();
  int row_resolution_ = 300;
  long next_top_ = 0;  // 1/7200 inch
  std::vector<long> row_tops_;
  std::vector<int> row_resolutions_;
  std::string error_;
  std::size_t plain_bytes_ = 0;
};

}  // namespace testsupport::pcl

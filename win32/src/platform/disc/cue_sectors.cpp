// A cue sheet and its .bin of raw CD sectors, through libcdio: libcdio reads the sheet, finds
// the .bin beside it and takes each sector's 2048 bytes of data out of its 2352. Only the
// first track is read, and only when it holds data: the file system of a CD-ROM starts there.
#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "sector_source.h"

namespace win32 {
namespace {

// libcdio writes its warnings about damaged sheets to stderr; ours say what it means to the
// user instead.
void SilenceLibcdio() {
  static std::once_flag once;
  std::call_once(once, [] { cdio_log_set_handler([](cdio_log_level_t, const char*) {}); });
}

struct CdioCloser {
  void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};

class CueSectors : public SectorSource {
 public:
  CueSectors(std::unique_ptr<CdIo_t, CdioCloser> cdio, uint64_t sectors)
      : cdio_(std::move(cdio)), sectors_(sectors) {}

  bool Read(uint64_t offset, std::span<uint8_t> out) const override {
    uint8_t sector[kSectorSize];
    size_t done = 0;
    while (done < out.size()) {
      const uint64_t at = offset + done;
      const uint64_t lsn = at / kSectorSize;
      if (lsn >= sectors_) return false;
      // libcdio reports success, leaving the buffer as it was, for a sector its .bin no longer
      // holds (one cut short while open): the buffer starts out zero.
      std::memset(sector, 0, sizeof sector);
      if (cdio_read_data_sectors(cdio_.get(), sector, static_cast<lsn_t>(lsn), kSectorSize, 1) !=
          DRIVER_OP_SUCCESS)
        return false;
      const size_t from = at % kSectorSize;
      const size_t n = std::min<size_t>(kSectorSize - from, out.size() - done);
      std::memcpy(out.data() + done, sector + from, n);
      done += n;
    }
    return true;
  }

  uint64_t SectorCount() const override { return sectors_; }

 private:
  std::unique_ptr<CdIo_t, CdioCloser> cdio_;
  uint64_t sectors_;
};

}  // namespace

std::unique_ptr<SectorSource> OpenCueSectors(const std::string& cuePath, std::string& why) {
  SilenceLibcdio();
  std::unique_ptr<CdIo_t, CdioCloser> cdio(cdio_open_cue(cuePath.c_str()));
  if (!cdio) {
    why = "its cue sheet or the .bin it names cannot be read";
    return nullptr;
  }
  const track_t first = cdio_get_first_track_num(cdio.get());
  const track_format_t format = cdio_get_track_format(cdio.get(), first);
  if (format != TRACK_FORMAT_DATA && format != TRACK_FORMAT_XA) {
    why = "its first track holds no data";
    return nullptr;
  }
  // The file system counts sectors from the disc's start; the last one is where the .bin ends.
  const lsn_t end = cdio_get_disc_last_lsn(cdio.get());
  if (cdio_get_track_lsn(cdio.get(), first) != 0 || end <= 0) {
    why = "its first track does not start the disc";
    return nullptr;
  }
  return std::make_unique<CueSectors>(std::move(cdio), static_cast<uint64_t>(end));
}

}  // namespace win32

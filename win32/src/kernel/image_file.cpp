/*
 * Opens files inside a disc image for the Win32 file layer. findInImage opens the image and looks
 * up a path in it, turning each lookup outcome into a Win32 last-error code. openImageFile wraps a
 * found file in an ImageFile, which owns the opened image, so the image stays open as long as the
 * file object lives. ImageFile reads at any offset through the image and reports the entry's own
 * size.
 */
#include "image_file.h"

#include <span>

#include "host/report.h"

namespace win32 {
namespace {

class ImageFile : public FileObject {
 public:
  ImageFile(std::unique_ptr<DiscImage> image, DiscEntry entry)
      : image_(std::move(image)), entry_(std::move(entry)) {}

  bool readAt(uint64_t offset, void* buffer, DWORD size, DWORD& done) override {
    const std::optional<size_t> n =
        image_->read(entry_, offset, std::span<uint8_t>(static_cast<uint8_t*>(buffer), size));
    // On failure `done` is 0, so callers never see a partial count.
    done = static_cast<DWORD>(n.value_or(0));
    if (!n) SetLastError(ERROR_READ_FAULT);  // a damaged or cut-short image, like a bad sector
    return n.has_value();
  }

  bool size(uint64_t& size) override {
    size = entry_.size;
    return true;
  }

 private:
  std::unique_ptr<DiscImage> image_;
  DiscEntry entry_;
};

}  // namespace

ImageEntry findInImage(const std::string& image, const std::vector<std::string>& inImage) {
  HostResult<std::unique_ptr<DiscImage>> opened = DiscImage::open(image);
  if (!opened) {
    reportOnce("cannot read the disc image " + image + ": " + opened.error().reason);
    SetLastError(ERROR_NOT_READY);
    return {};
  }
  // The image is moved in before the lookup because the lookup runs on it.
  ImageEntry found{std::move(*opened), {}};
  DiscImage::Lookup lookup = found.image->find(inImage);
  switch (lookup.outcome) {
    case DiscImage::Outcome::kFound:
      found.entry = std::move(lookup.entry);
      return found;
    case DiscImage::Outcome::kNoFile:
      SetLastError(ERROR_FILE_NOT_FOUND);
      break;
    case DiscImage::Outcome::kNoFolder:
      SetLastError(ERROR_PATH_NOT_FOUND);
      break;
  }
  // A null image is how callers tell "not found"; the last error is already set.
  found.image.reset();
  return found;
}

std::unique_ptr<FileObject> openImageFile(const std::string& image,
                                          const std::vector<std::string>& inImage) {
  ImageEntry found = findInImage(image, inImage);
  // The last error was set by findInImage.
  if (!found.image) return nullptr;
  // A folder cannot be opened as a file.
  if (found.entry.folder) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return std::make_unique<ImageFile>(std::move(found.image), std::move(found.entry));
}

}  // namespace win32

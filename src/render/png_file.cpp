#include "render/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include "render/png_output.h"

namespace tonplot {

namespace {

// Qt names files by UTF-8 text, so a name that is not UTF-8 is written under a temporary ASCII
// name in the same folder, reached through the folder's descriptor, and then renamed into place.
bool WriteUnderTemporaryName(const DiagramCanvas& canvas, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return false;
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  // A folder or device in the picture's place is not replaced, as the writer would not replace it.
  struct stat info {};
  bool ok = fstatat(dir, name.c_str(), &info, 0) != 0 || S_ISREG(info.st_mode);
  const std::string temporary = ".tonplot-render-" + std::to_string(getpid()) + ".png";
  const QString via = QStringLiteral("/proc/self/fd/%1/%2").arg(dir).arg(QString::fromLatin1(temporary));
  ok = ok && WriteCanvasPng(canvas, via) && renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
  if (!ok) unlinkat(dir, temporary.c_str(), 0);
  close(dir);
  return ok;
}

}  // namespace

bool WritePngFile(const DiagramCanvas& canvas, const std::string& path) {
  const QString name = QFile::decodeName(QByteArray::fromStdString(path));
  if (QFile::encodeName(name).toStdString() == path) return WriteCanvasPng(canvas, name);
  return WriteUnderTemporaryName(canvas, path);
}

}  // namespace tonplot

/*
 * Runs the built renderer as a child process and judges it from outside: exit status, exact
 * standard output and standard error, pixels of the pictures and bytes of the saved text. The
 * child works in the fixture's temporary directory, so a relative output name lands there and the
 * tests share no files. The expected status separates three outcomes: 0 for a finished job, 1 for
 * a job refused while it runs, and 2 for a command line that is itself wrong.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "draw/qt_text_renderer.h"

#include <string>
#include <vector>

namespace {

// The status stays -1 when the child did not start, did not finish in time or crashed, so a
// comparison with 0, 1 or 2 fails in each of these cases.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class RenderCliTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;

  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // The macro must expand to a string literal, since it is joined to the slash at compile time.
  static QString Data(const char* name) { return QStringLiteral(TONPLOT_TEST_DATA "/") + QString::fromUtf8(name); }

  // Blocks until the child ends, for at most 60 seconds. On a timeout or a failed start the
  // default result is returned with empty texts, and the QProcess destructor kills a child that is
  // still running.
  RunResult Render(const QStringList& args) const {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(TONPLOT_RENDER), args);
    RunResult run;
    if (!process.waitForFinished(60000)) return run;
    // An exit code means something only after a normal exit, so a crash is mapped to -1 rather
    // than reported as whatever number Qt holds.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
  }
};

TEST_F(RenderCliTest, LoadsRendersAndSaves) {
  const RunResult run =
      Render({"--load", "f1=" + Data("real/F144OB.frd"), "--load", "z1=" + Data("render/flat8.zma"), "--offset", "f1=3",
              "--limits", "f1=100:1000", "--save", "f1=" + Path("f1.txt"), "-o", Path("out.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  const QImage image(Path("out.png"));
  // Fatal on a wrong size, because the pixel positions below hold only for a picture of 629 by
  // 301.
  ASSERT_EQ(image.size(), QSize(629, 301));
  // Loading a ZMA file turns the ohm labels on, so the plot starts at x = 64.
  const QRgb grid = qRgb(128, 128, 128);
  // The four grey pixels sample the frame near the middle of its sides: left at x = 64, right at x
  // = 599, top at y = 30 and bottom at y = 262, a height of 232. The white pixel at x = 35 shows
  // that the frame does not begin further left.
  EXPECT_EQ(image.pixel(64, 150), grid);
  EXPECT_EQ(image.pixel(599, 150), grid);
  EXPECT_EQ(image.pixel(300, 30), grid);
  EXPECT_EQ(image.pixel(300, 262), grid);
  EXPECT_EQ(image.pixel(35, 150), qRgb(255, 255, 255));
  // 8 ohm of z1 on row (30 + 232) - 8 * 232 / 40 = 215.6, in z1's magnitude colour.
  EXPECT_EQ(image.pixel(300, 215), qRgb(0x99, 0x00, 0x99));

  QFile saved(Path("f1.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = saved.readAll().split('\n');
  // At least four pieces: the header, two rows, and the empty piece that split leaves after the
  // final newline. The indexing below relies on this.
  ASSERT_GT(lines.size(), 3);
  // The lines end in CR LF. Splitting at the line feed leaves the carriage return on the header;
  // in the rows simplified() removes it together with the tabs and the padding.
  EXPECT_EQ(lines[0], QByteArray("    Freq \t     Mag \t   Phase\r"));
  // The limits start the rows at the first grid point from 100 Hz; the offset raises the level.
  const QList<QByteArray> first = lines[1].simplified().split(' ');
  ASSERT_EQ(first.size(), 3);
  EXPECT_GE(first[0].toDouble(), 100.0);
  EXPECT_LT(first[0].toDouble(), 101.0);
  EXPECT_TRUE(lines.back().isEmpty());
  // The last row is the one before the empty tail, hence size() - 2. It must not pass the upper
  // limit of 1000 Hz.
  EXPECT_LE(lines[lines.size() - 2].simplified().split(' ')[0].toDouble(), 1000.0);
}

TEST_F(RenderCliTest, PaintedLabelsAppearOnlyWhenAsked) {
  const QStringList load{"--load", "z2=" + Data("render/flat8.zma"), "--color", "z2.mag=#00C000"};
  // Both runs share the same load and colour and differ only in --paint-labels, so green found in
  // the label's box of the second picture alone must come from the label.
  ASSERT_EQ(Render(load + QStringList{"-o", Path("plain.png")}).status, 0);
  ASSERT_EQ(Render(load + QStringList{"--paint-labels", "-o", Path("labels.png")}).status, 0);
  const QImage plain(Path("plain.png")), labels(Path("labels.png"));
  // Slot z2's label stands at window (80, 64 + 24 * 5), image (70, 174).
  int greenInPlain = 0, greenInLabels = 0;
  for (int y = 174; y < 187; ++y)
    for (int x = 70; x < 120; ++x) {
      // Thresholds instead of an exact colour let blended glyph edges count. Full #00C000 passes
      // with green 0xC0; white fails on its red, and the grey grid fails because its green of 128
      // is not above 0x80.
      const auto green = [](QRgb c) { return qGreen(c) > 0x80 && qRed(c) < 0x60 && qBlue(c) < 0x60; };
      greenInPlain += green(plain.pixel(x, y));
      greenInLabels += green(labels.pixel(x, y));
    }
  EXPECT_EQ(greenInPlain, 0);
  EXPECT_GT(greenInLabels, 10);
}

// The window keeps a label whose caption reaches the right border inside the image; the renderer
// paints it where the window shows it.
TEST_F(RenderCliTest, ALabelReachingTheRightBorderIsPaintedWhereTheWindowKeepsIt) {
  const char* caption = "Woofer, near field, gated";
  tonplot::QtTextRenderer text;
  // The picture's last column is 628, so this is the start at which the measured caption ends
  // there. For a caption 130 pixels wide it would be 498. The test must measure with the same text
  // renderer as the program for this pixel to be exact.
  const int inside = 629 - 1 - text.TextWidth(caption);
  auto render = [&](int x, const char* name) {
    const QStringList args{
        "--load",       "f1=" + Data("real/F144OB.frd"),   "--legend",       QStringLiteral("f1=") + caption,
        "--legend-pos", QStringLiteral("f1=%1:40").arg(x), "--paint-labels", "-o",
        Path(name)};
    EXPECT_EQ(Render(args).status, 0) << name;
    return QImage(Path(name));
  };
  const QImage kept = render(inside, "kept.png");
  // Two null images compare equal, so without this check pictures that failed to load would pass
  // the comparisons below.
  ASSERT_FALSE(kept.isNull());
  // Starts one pixel too far right and far too far right must both be moved back to the reference
  // position. The last comparison, one pixel to the left, must differ; it shows that the equal
  // pictures do not come from a label that is missing or a position that is ignored.
  EXPECT_EQ(render(inside + 1, "touching.png"), kept);
  EXPECT_EQ(render(600, "spilling.png"), kept);
  EXPECT_NE(render(inside - 1, "further-left.png"), kept) << "a label inside keeps its place";
}

TEST_F(RenderCliTest, RefusalsPrintTheProgramsMessage) {
  struct Case {
    QStringList args;
    std::string message;
  } cases[] = {
      {{"--load", "f1=" + Data("render/fourth_number.frd")},
       "Ошибка в 2-й строке\n                                     Файл имеет некорректный формат\n"},
      {{"--load", "f2=" + Data("render/missing.frd")}, "Не удается открыть файл\n"},
      {{"--load", "z1=" + Data("bad/header_only.frd")},
       "В файле нет ни одной точки\n                                     Файл имеет некорректный формат\n"},
      {{"--db-range", "500"}, "Out of Range: 1dB - 100dB\n"},
      {{"--view", "20:60000"}, "Out of Range: Fmin - 50kHz\n"},
      {{"--calc", "f1", "+", "f2"}, "Data in slot 1 not loaded\n"},
  };
  // Standard error is compared whole, so an extra line or a changed space fails. In the --calc
  // case both slots are empty, and the message names the first operand. A refused job must also
  // leave no picture behind.
  for (const Case& c : cases) {
    const RunResult run = Render(c.args + QStringList{"-o", Path("refused.png")});
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_FALSE(QFile::exists(Path("refused.png"))) << c.message;
  }
}

TEST_F(RenderCliTest, ImportConvertsAnExportAndLoadsItAsLoadDoes) {
  // The German REW export's points, written out by hand as a three-column file.
  QFile reference(Path("reference.frd"));
  ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
  reference.write("hand-written\n20 73.357 103.673\n20.144 73.362 -103.668\n1000.5 80.25 -1.5\n");
  reference.close();
  const RunResult imported = Render({"--import", "f1=" + Data("convert/rew_star_german.txt"), "--save",
                                     "f1=" + Path("imported.txt"), "-o", Path("imported.png")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ASSERT_EQ(
      Render({"--load", "f1=" + Path("reference.frd"), "--save", "f1=" + Path("loaded.txt"), "-o", Path("loaded.png")})
          .status,
      0);
  // A file that cannot be opened reads as empty, which is why one side is checked for content
  // before the two are compared; otherwise two missing files would count as equal.
  auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_FALSE(bytes(Path("loaded.txt")).isEmpty());
  EXPECT_EQ(bytes(Path("imported.txt")), bytes(Path("loaded.txt")));
  // Only the label differs: it names the export.
  EXPECT_EQ(QImage(Path("imported.png")).size(), QSize(629, 301));

  // As --load would, the export as it is stops with a line error, and a file without data is refused.
  const RunResult asIs = Render({"--load", "f1=" + Data("convert/rew_star_german.txt"), "-o", Path("x.png")});
  EXPECT_EQ(asIs.status, 1);
  // The import prints the same refusal as --load for this file and then adds a line of its own
  // that names the file and says why no data was found.
  const RunResult empty = Render({"--import", "z2=" + Data("bad/header_only.frd"), "-o", Path("x.png")});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err,
            "В файле нет ни одной точки\n                                     Файл имеет некорректный формат\n"
            "header_only.frd: no data lines (1 line, none of two or more numbers alone)\n");
  // Columns the conversion leaves out are named on standard error, and the job still runs.
  const RunResult chosen = Render({"--import", "f1=" + Data("convert/box_simulator.txt"), "-o", Path("box.png")});
  EXPECT_EQ(chosen.status, 0);
  EXPECT_EQ(chosen.err,
            "box_simulator.txt: 16 columns; took frequency column 1 \"Freq (hertz)\", level column 5 \"SPL (dB)\", no "
            "phase; --columns F,L[,P] picks others\n");
  EXPECT_FALSE(QImage(Path("box.png")).isNull());
  EXPECT_EQ(Render({"--import", "f1=" + Path("missing.txt"), "-o", Path("x.png")}).err, "Не удается открыть файл\n");
  // Status 2 rather than 1, as for --load with slot r among the usage errors below.
  EXPECT_EQ(Render({"--import", "r=" + Data("convert/junk.txt"), "-o", Path("x.png")}).status, 2);
}

// The range lies wholly below the 50 kHz bound that the refusal of 20:60000 names.
TEST_F(RenderCliTest, ViewRangeAboveTheOldTopIsAccepted) {
  const RunResult run = Render({"--view", "30000:40000", "-o", Path("view.png")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The input files named here do not exist. A missing file gives status 1 once a job runs, so
// status 2 shows that the arguments are refused before any file is opened. The --batch cases name
// standard input, to which Render writes nothing; they too must fail on their --jobs value alone.
TEST_F(RenderCliTest, UsageErrorsExitWithTwo) {
  const QStringList cases[] = {
      {"--bogus", "-o", "x.png"},
      {"--load", "q9=a.frd", "-o", "x.png"},
      {"--load", "f5=a.frd", "-o", "x.png"},
      {"--load", "z5=a.zma", "-o", "x.png"},
      {"--load", "f0=a.frd", "-o", "x.png"},
      {"--load", "z0=a.zma", "-o", "x.png"},
      {"--smooth", "f5=1", "-o", "x.png"},
      {"--save", "z5=x.txt", "-o", "x.png"},
      {"--color", "f0.mag=#000000", "-o", "x.png"},
      {"--jobs", "2", "-o", "x.png"},
      {"--batch", "-", "--jobs", "0"},
      {"--batch", "-", "--jobs", "x"},
      {"--load", "r=a.frd", "-o", "x.png"},
      {"--smooth", "f1=7", "-o", "x.png"},
      {"--switch", "Hz=1", "-o", "x.png"},
      {"--color", "text=red", "-o", "x.png"},
      {"--calc", "f1", "%", "f2", "-o", "x.png"},
      {"--offset", "z1=3", "-o", "x.png"},
      {"-o"},
      {},
  };
  for (const QStringList& args : cases) {
    const RunResult run = Render(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_NE(run.err.find("usage: tonplot-render"), std::string::npos) << args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(Path("x.png")));
  }
}

}  // namespace

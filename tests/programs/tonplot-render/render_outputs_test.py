#!/usr/bin/env python3
"""tonplot-render's CSV, JSON report, --skip-existing and vector pictures, run as a user runs them.

Usage: render_outputs_test.py TONPLOT_RENDER TEST_DATA MAN_PAGE [unittest arguments]
"""
import csv
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

RENDER, DATA, MAN_PAGE = map(os.path.abspath, sys.argv[1:4])
FRD = os.path.join(DATA, "real", "F144OB.frd")
ZMA = os.path.join(DATA, "real", "F144W.zma")


def render(args, cwd=None, check=True):
    run = subprocess.run([RENDER] + args, cwd=cwd, capture_output=True, timeout=120)
    if check and run.returncode != 0:
        raise AssertionError(f"tonplot-render {args} exited {run.returncode}: {run.stderr.decode(errors='replace')}")
    # Every SVG a test makes must be one that XML parsers accept.
    for option, path in zip(args, args[1:]):
        if option in ("-o", "--output") and path.lower().endswith(".svg") and run.returncode == 0:
            subprocess.run(["xmllint", "--noout", os.path.join(cwd or ".", path)], check=True)
    return run


def saved_rows(path):
    """The rows of a --save file as {frequency text: (level text, phase text)}."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")[1:]
    rows = {}
    for line in lines:
        fields = line.split()
        if fields:
            rows[fields[0]] = (fields[1], fields[2])
    return rows


def read_ppm(path):
    """Width, height and the RGB pixels of a binary PPM (as ImageMagick writes it)."""
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255", path
    width, height = int(parts[1]), int(parts[2])
    pixels = parts[4]
    return width, height, [tuple(pixels[i:i + 3]) for i in range(0, 3 * width * height, 3)]


def as_pixels(picture, directory):
    ppm = os.path.join(directory, os.path.basename(picture) + ".ppm")
    subprocess.run(["convert", picture, "-alpha", "off", "ppm:" + ppm], check=True)
    return read_ppm(ppm)


def coverage(pixel, colour, background):
    """How far the pixel lies from the background towards the colour (0..1), or None when it is
    some other colour."""
    d = [c - b for c, b in zip(colour, background)]
    v = [p - b for p, b in zip(pixel, background)]
    norm = sum(x * x for x in d)
    alpha = sum(x * y for x, y in zip(d, v)) / norm
    residual = sum((vi - alpha * di) ** 2 for vi, di in zip(v, d)) ** 0.5
    return alpha if residual < 24 else None


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class CsvOfEverySlot(unittest.TestCase):
    def test_matches_the_saved_file_of_each_slot(self):
        with tempfile.TemporaryDirectory() as d:
            slots = {"f1": [], "f3": ["--smooth", "f3=3", "--offset", "f3=-4.5", "--limits", "f3=100:5000"],
                     "z2": ["--smooth", "z2=2", "--limits", "z2=30:8000"]}
            args = ["--load", "f1=" + FRD, "--load", "f3=" + FRD, "--load", "z2=" + ZMA,
                    "--legend", 'f3=smoothed, "quoted"', "--calc", "f1", "-", "f3"]
            for extra in slots.values():
                args += extra
            slots["r"] = []
            for slot in slots:
                args += ["--save", f"{slot}={d}/{slot}.txt"]
            render(args + ["--csv", f"{d}/all.csv"])
            with open(f"{d}/all.csv", newline="", encoding="utf-8") as f:
                table = list(csv.reader(f))
            header = table[0]
            self.assertEqual(header[0], "Freq")
            self.assertIn('f3 Mag (smoothed, "quoted")', header)
            self.assertEqual(len(table), 1001)
            for slot in slots:
                mag = next(i for i, h in enumerate(header) if h.startswith(slot + " Mag"))
                self.assertTrue(header[mag + 1].startswith(slot + " Phase"))
                saved = saved_rows(f"{d}/{slot}.txt")
                self.assertGreater(len(saved), 100, slot)
                from_csv = {row[0]: (row[mag], row[mag + 1]) for row in table[1:] if row[mag] or row[mag + 1]}
                self.assertEqual(from_csv, saved, slot)
                # Outside the slot's limits its fields are empty, not missing.
                self.assertTrue(all(len(row) == len(header) for row in table[1:]))

    def test_hidden_curves_give_empty_fields_and_a_failed_write_keeps_the_old_file(self):
        with tempfile.TemporaryDirectory() as d:
            render(["--load", "f1=" + FRD, "--switch", "PhaseLabel=0", "--csv", f"{d}/a.csv"])
            with open(f"{d}/a.csv", newline="") as f:
                rows = list(csv.reader(f))[1:]
            self.assertTrue(any(row[1] for row in rows))
            self.assertFalse(any(row[2] for row in rows))
            run = render(["--load", "f1=" + FRD, "--csv", f"{d}/missing/a.csv"], check=False)
            self.assertEqual(run.returncode, 1)
            self.assertFalse(os.path.exists(f"{d}/missing"))


FRD_KEYS = ["slot", "kind", "caption", "fmin_hz", "fmax_hz", "peak_db", "peak_hz", "band_low_hz", "band_high_hz",
            "band_mean_db", "minus3_low_hz", "minus3_high_hz", "minus6_low_hz", "minus6_high_hz",
            "max_deviation_db", "max_deviation_hz"]
ZMA_KEYS = ["slot", "kind", "caption", "fmin_hz", "fmax_hz", "peak_ohm", "peak_hz", "first_peak_ohm",
            "first_peak_hz", "min_above_peak_ohm", "min_above_peak_hz"]


class JsonReport(unittest.TestCase):
    def test_keys_in_their_documented_order(self):
        run = render(["--load", "f1=" + FRD, "--load", "z1=" + ZMA, "--report-band", "f1=200:2000",
                      "--report", "-"])
        report = json.loads(run.stdout)
        self.assertEqual(list(report), ["slots"])
        f1, z1 = report["slots"]
        self.assertEqual(list(f1), FRD_KEYS)
        self.assertEqual(list(z1), ZMA_KEYS)
        self.assertEqual((f1["slot"], f1["kind"], f1["caption"]), ("f1", "FRD", "F144OB.frd"))
        self.assertEqual((f1["band_low_hz"], f1["band_high_hz"]), (200, 2000))
        self.assertLess(f1["minus3_low_hz"], 200)
        self.assertGreater(z1["first_peak_ohm"], z1["min_above_peak_ohm"])
        with open(MAN_PAGE, encoding="utf-8") as f:
            man = f.read().replace("\\_", "_")
        for key in FRD_KEYS + ZMA_KEYS:
            self.assertIn(key, man)

    def test_fall_points_of_a_butterworth_band_pass(self):
        # Second-order high-pass at 100 Hz and low-pass at 5 kHz: |H|^2 = x^4 / (1 + x^4), x = f / fc.
        def level(f):
            high, low = (f / 100.0) ** 4, (5000.0 / f) ** 4
            return 10 * math.log10(high / (1 + high) * low / (1 + low))

        def where(target, low, high):
            """The frequency between low and high (the level monotonic there) where it is target."""
            for _ in range(60):
                mid = math.sqrt(low * high)
                low, high = (mid, high) if (level(mid) < target) == (level(low) < target) else (low, mid)
            return math.sqrt(low * high)

        with tempfile.TemporaryDirectory() as d:
            with open(f"{d}/band.frd", "w") as f:
                f.write("band-pass\n")
                for i in range(3001):
                    hz = 10 * 4000 ** (i / 3000)
                    f.write(f"{hz:.4f} {level(hz):.6f} 0\n")
            run = render(["--load", f"f1={d}/band.frd", "--report-band", "f1=500:1000", "--report", "-"])
        (f1,) = json.loads(run.stdout)["slots"]
        mean = f1["band_mean_db"]
        self.assertAlmostEqual(mean, -0.01, delta=0.01)
        expected = {"minus3_low_hz": where(mean - 3, 20, 500), "minus6_low_hz": where(mean - 6, 20, 500),
                    "minus3_high_hz": where(mean - 3, 1000, 20000), "minus6_high_hz": where(mean - 6, 1000, 20000)}
        # Near the corners of 100 Hz and 5 kHz; the grid points lie 0.9 % apart.
        for key, hz in expected.items():
            self.assertAlmostEqual(f1[key], hz, delta=0.002 * hz, msg=key)
        self.assertAlmostEqual(expected["minus3_low_hz"], 100, delta=1)
        self.assertAlmostEqual(expected["minus6_high_hz"], 6570, delta=10)
        # The -6 dB points lie outside the -3 dB points, which lie outside the band.
        self.assertLess(f1["minus6_low_hz"], f1["minus3_low_hz"])
        self.assertLess(f1["minus3_low_hz"], f1["band_low_hz"])
        self.assertGreater(f1["minus3_high_hz"], f1["band_high_hz"])
        self.assertGreater(f1["minus6_high_hz"], f1["minus3_high_hz"])
        self.assertAlmostEqual(f1["peak_db"], 0.0, delta=0.01)
        self.assertAlmostEqual(f1["peak_hz"], math.sqrt(100 * 5000), delta=0.05 * math.sqrt(100 * 5000))

    def test_a_figure_that_rounds_to_zero_from_below_is_written_as_zero(self):
        with tempfile.TemporaryDirectory() as d:
            with open(f"{d}/flat.frd", "w", encoding="ascii") as f:
                f.write("Freq dB Phase\n20 -0.001 0\n20000 -0.001 0\n")
            run = render(["--load", f"f1={d}/flat.frd", "--report", "-"])
        self.assertNotIn(b"-0.0", run.stdout)
        f1 = json.loads(run.stdout)["slots"][0]
        self.assertEqual((f1["peak_db"], f1["band_mean_db"]), (0, 0))

    def test_bands_are_checked_before_anything_runs(self):
        for band in ["z1=200:2000", "f1=2000:200", "f1=200", "f1=0:100", "f1=a:100", "f5=1:2"]:
            run = render(["--load", "f1=" + FRD, "--report-band", band, "--report", "-"], check=False)
            self.assertEqual(run.returncode, 2, band)
            self.assertEqual(run.stdout, b"", band)


class SkipExisting(unittest.TestCase):
    def test_a_job_runs_again_only_when_an_output_is_missing_or_older_than_an_input(self):
        with tempfile.TemporaryDirectory() as d:
            frd = os.path.join(d, "in.frd")
            with open(FRD, "rb") as src, open(frd, "wb") as dst:
                dst.write(src.read())
            os.utime(frd, (1_000_000_000, 1_000_000_000))
            with open(f"{d}/jobs", "w") as f:
                f.write(f"--load f1={frd} -o a.png --csv a.csv\n--load f1={frd} --save f1=b.txt\n")
            render(["--batch", "jobs", "--skip-existing"], cwd=d)
            outputs = ["a.png", "a.csv", "b.txt"]
            for name in outputs:
                os.utime(f"{d}/{name}", (2_000_000_000, 2_000_000_000))
            os.remove(f"{d}/a.csv")
            render(["--batch", "jobs", "--skip-existing"], cwd=d)
            times = {name: os.stat(f"{d}/{name}").st_mtime for name in outputs}
            self.assertNotEqual(times["a.png"], 2_000_000_000)  # its job lost an output, so it ran
            self.assertEqual(times["b.txt"], 2_000_000_000)  # all there and newer: not run
            os.utime(frd, (2_100_000_000, 2_100_000_000))
            render(["--batch", "jobs", "--skip-existing"], cwd=d)
            self.assertNotEqual(os.stat(f"{d}/b.txt").st_mtime, 2_000_000_000)
            # Without the option every job runs.
            os.utime(f"{d}/b.txt", (2_200_000_000, 2_200_000_000))
            render(["--batch", "jobs"], cwd=d)
            self.assertNotEqual(os.stat(f"{d}/b.txt").st_mtime, 2_200_000_000)

    def test_only_regular_files_of_existing_inputs_count_as_up_to_date(self):
        def directory(d):
            os.mkdir(f"{d}/out.png")

        def fifo(d):
            os.mkfifo(f"{d}/out.png")

        def null_device(d):
            os.symlink("/dev/null", f"{d}/out.png")

        def input_deleted(d):
            render(["--load", f"f1={d}/in.frd", "-o", "out.png"], cwd=d)
            os.utime(f"{d}/out.png", (2_000_000_000, 2_000_000_000))
            os.remove(f"{d}/in.frd")

        def same_time(d):
            render(["--load", f"f1={d}/in.frd", "-o", "out.png"], cwd=d)
            os.utime(f"{d}/out.png", ns=(1_000_000_000_123_456_789, 1_000_000_000_123_456_789))

        # Each output is left as the case makes it; the job runs, as it does without the option.
        cases = {"a folder": (directory, 1), "a FIFO": (fifo, 1), "a link to /dev/null": (null_device, 1),
                 "an input deleted": (input_deleted, 1), "the input's time stamp": (same_time, 0)}
        for name, (prepare, status) in cases.items():
            results = []
            for skip in ([], ["--skip-existing"]):
                with self.subTest(case=name, skip=skip), tempfile.TemporaryDirectory() as d:
                    with open(FRD, "rb") as src, open(f"{d}/in.frd", "wb") as dst:
                        dst.write(src.read())
                    os.utime(f"{d}/in.frd", ns=(1_000_000_000_123_456_789, 1_000_000_000_123_456_789))
                    prepare(d)
                    with open(f"{d}/jobs", "w") as f:
                        f.write(f"--load f1={d}/in.frd -o out.png\n")
                    run = render(["--batch", "jobs"] + skip, cwd=d, check=False)
                    self.assertEqual(run.returncode, status)
                    if status == 0:
                        self.assertNotEqual(os.stat(f"{d}/out.png").st_mtime_ns, 1_000_000_000_123_456_789)
                    results.append((run.returncode, run.stderr))
            self.assertEqual(results[0], results[1], name)

    def test_a_single_invocation_and_standard_output(self):
        with tempfile.TemporaryDirectory() as d:
            render(["--load", "f1=" + FRD, "-o", f"{d}/a.png"])
            os.utime(f"{d}/a.png", (2_000_000_000, 2_000_000_000))
            render(["--skip-existing", "--load", "f1=" + FRD, "-o", f"{d}/a.png"])
            self.assertEqual(os.stat(f"{d}/a.png").st_mtime, 2_000_000_000)
            # What goes to standard output is never there already.
            run = render(["--skip-existing", "--load", "f1=" + FRD, "-o", f"{d}/a.png", "--report", "-"])
            self.assertTrue(run.stdout.startswith(b"{"))
            open(f"{d}/-", "w").close()
            os.utime(f"{d}/-", (2_000_000_000, 2_000_000_000))
            run = render(["--skip-existing", "--load", "f1=" + FRD, "-o", f"{d}/a.png", "--csv", "-"], cwd=d)
            self.assertTrue(run.stdout.startswith(b"Freq,f1 Mag"))
            # Nor is standard output by the name of the file it is.
            with open(f"{d}/log.csv", "wb") as log:
                os.utime(f"{d}/log.csv", (2_000_000_000, 2_000_000_000))
                subprocess.run([RENDER, "--skip-existing", "--load", "f1=" + FRD, "--csv", "log.csv"], cwd=d, stdout=log,
                               check=True, timeout=120)
            self.assertTrue(read_bytes(f"{d}/log.csv").startswith(b"Freq,f1 Mag"))


# Jobs whose curves have colours of their own, none of them on the way from the background to
# the colour of a text or grid, so each curve's pixels can be told apart.
COLOURS = ["#FF8000", "#0000E0", "#00A000", "#00B0B0", "#6000C0", "#808000", "#C08040", "#FF60A0", "#00FF00"]
PAIR = ["--load", "f1=" + FRD, "--load", "z1=" + ZMA, "--color", "f1.mag=#FF8000", "--color", "f1.phase=#0000E0",
        "--color", "z1.mag=#00A000", "--color", "z1.phase=#00B0B0"]
NINE = []
for n in range(4):
    NINE += ["--load", f"f{n + 1}={FRD}", "--offset", f"f{n + 1}={-6 * n}", "--load", f"z{n + 1}={ZMA}",
             "--color", f"f{n + 1}.mag={COLOURS[n]}", "--color", f"z{n + 1}.mag={COLOURS[4 + n]}",
             "--color", f"f{n + 1}.phase={COLOURS[n]}", "--color", f"z{n + 1}.phase={COLOURS[4 + n]}"]
NINE += ["--limits", "z1=20:200", "--limits", "z2=200:2000", "--limits", "z3=2000:20000", "--smooth", "z4=6",
         "--calc", "f1", "/", "f2", "--color", "r.mag=" + COLOURS[8], "--color", "r.phase=" + COLOURS[8],
         "--switch", "PhaseLabel=0"]  # the four FRD slots' phases would lie on one another
JOBS = {
    "real pair": (PAIR, ["#FF8000", "#0000E0", "#00A000", "#00B0B0"]),
    "nine slots": (NINE, COLOURS),
    "dotted phase": (PAIR + ["--phase", "dotline", "--smooth", "f1=2"], ["#FF8000", "#0000E0", "#00B0B0"]),
    # The painted labels take their slots' level colours, so only the phase curves are compared.
    "labels": (PAIR + ["--legend", "f1=Tieftöner, Ω", "--legend-pos", "f1=300:100", "--paint-labels",
                       "--switch", "ZScale=1"], ["#0000E0", "#00B0B0"]),
    "colours": (PAIR + ["--color", "background=#FFFFE0", "--color", "dbgrid=#404040", "--color", "text=#400000",
                        "--view", "50:10000", "--db-range", "60"], ["#FF8000", "#0000E0", "#00A000", "#00B0B0"]),
}


class PictureCase(unittest.TestCase):
    """The checks that pictures of every kind share."""

    def assert_offsets_hold(self, pdf):
        """Every object the cross-reference table lists starts where it says, and so does the table."""
        table = pdf.rfind(b"\nxref\n")
        start = int(pdf[pdf.rfind(b"startxref") + 10:].split()[0])
        self.assertEqual(start, table + 1)
        lines = pdf[table + 6:].split(b"\n")
        count = int(lines[0].split()[1])
        for number, entry in enumerate(lines[1:count + 1]):
            if entry[17:18] == b"n":
                offset = int(entry[:10])
                self.assertTrue(pdf[offset:].startswith(b"%d 0 obj" % number), (number, pdf[offset:offset + 20]))

    def compare(self, png, vector, colours, background, name):
        w, h, raster = png
        vw, vh, drawn = vector
        self.assertEqual((vw, vh), (w, h), name)
        curve_colours = set(map(hex_rgb, colours))
        for colour in curve_colours:
            others = curve_colours - {colour}
            expected = {(i % w, i // w) for i, p in enumerate(raster) if p == colour}
            self.assertGreater(len(expected), 50, f"{name}: {colour} not in the PNG")
            near = lambda x, y: any((x + dx, y + dy) in expected for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            strong, seen = [], set()
            for i, p in enumerate(drawn):
                a = coverage(p, colour, background)
                if a is not None and a > 0.2:
                    seen.add((i % w, i // w))
                    if a > 0.5:
                        strong.append((i % w, i // w))
            # Where the raster gave this curve's pixels to a later curve, the vector's smoothed edge
            # of the later curve may leave this colour showing beside it.
            covered = lambda x, y: any(raster[(y + dy) * w + x + dx] in others for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                                       if 0 <= x + dx < w and 0 <= y + dy < h)
            stray = [xy for xy in strong if not near(*xy) and not covered(*xy)]
            self.assertEqual(stray[:10], [], f"{name}: {colour} drawn where the PNG has none")
            missing = [xy for xy in expected
                       if not any((xy[0] + dx, xy[1] + dy) in seen for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
            # Where curves cross, the vector's smoothed edges blend colours the raster keeps apart.
            self.assertLess(len(missing), 0.05 * len(expected), f"{name}: {colour} missing at {missing[:10]}")



class VectorPictures(PictureCase):
    def test_captions_keep_the_svg_well_formed(self):
        """Characters XML does not allow, from a legend or a file name, are replaced visibly."""
        with tempfile.TemporaryDirectory() as d:
            named = os.path.join(d, "meas\x02.frd").encode()
            with open(FRD, "rb") as src, open(named, "wb") as dst:
                dst.write(src.read())
            cases = {"control": ([b"--legend", b"f2=a\x01b<&>\""], "a\ufffdb&lt;&amp;&gt;&quot;"),
                     "file name": ([b"--load", b"f3=" + named], "meas\ufffd.frd"),
                     "not a character": ([b"--legend", "f2=x\ufffey".encode()], "x\ufffdy"),
                     "no UTF-8": ([b"--legend", b"f2=\xe9t\xe9"], "\ufffdt\ufffd")}
            for name, (extra, shown) in cases.items():
                with self.subTest(case=name):
                    args = [RENDER.encode(), b"--load", b"f1=" + FRD.encode(), b"--load", b"f2=" + FRD.encode()]
                    args += extra + [b"--paint-labels", b"-o", f"{d}/a.svg".encode()]
                    self.assertEqual(subprocess.run(args, capture_output=True, timeout=120).returncode, 0)
                    subprocess.run(["xmllint", "--noout", f"{d}/a.svg"], check=True)
                    svg = read_bytes(f"{d}/a.svg").decode("utf-8")
                    self.assertIn(">" + shown + "</text>", svg)

    def test_svg_and_pdf_show_the_pngs_curves(self):
        for name, (args, colours) in JOBS.items():
            with self.subTest(job=name), tempfile.TemporaryDirectory() as d:
                for ext in ("png", "svg", "pdf"):
                    render(args + ["-o", f"{d}/a.{ext}"])
                with open(f"{d}/a.svg", encoding="utf-8") as f:
                    svg = f.read()
                self.assertIn('viewBox="0 0 629 301"', svg)
                self.assertIn(">Hz</text>", svg.replace("\n", ""))
                text = subprocess.run(["pdftotext", f"{d}/a.pdf", "-"], capture_output=True, check=True).stdout
                self.assertIn(b"Veskora.", text)
                info = subprocess.run(["pdfinfo", f"{d}/a.pdf"], capture_output=True, check=True).stdout
                self.assertRegex(info, rb"Page size: +629 x 301 pts")
                # No size given: the picture's own size must be the PNG's, not one rounded from millimetres.
                subprocess.run(["rsvg-convert", "-o", f"{d}/svg.png", f"{d}/a.svg"], check=True)
                subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", f"{d}/a.pdf", f"{d}/pdf"], check=True)
                png = as_pixels(f"{d}/a.png", d)
                background = (255, 255, 224) if name == "colours" else (255, 255, 255)
                self.compare(png, as_pixels(f"{d}/svg.png", d), colours, background, name + " svg")
                self.compare(png, as_pixels(f"{d}/pdf.png", d), colours, background, name + " pdf")

    def test_dashed_grid_lines_set_exactly_the_pngs_dots(self):
        """A dash is one pixel long and wide, so the grid's pixels are the PNG's, not one beside."""
        grey = (128, 128, 128)
        with tempfile.TemporaryDirectory() as d:
            for ext in ("png", "svg", "pdf"):
                render(PAIR + ["-o", f"{d}/a.{ext}"])
            subprocess.run(["rsvg-convert", "-o", f"{d}/svg.png", f"{d}/a.svg"], check=True)
            subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", f"{d}/a.pdf", f"{d}/pdf"], check=True)
            _, _, png = as_pixels(f"{d}/a.png", d)
            dots = [i for i, p in enumerate(png) if p == grey]
            self.assertGreater(len(dots), 3000)
            for name in ("svg", "pdf"):
                _, _, drawn = as_pixels(f"{d}/{name}.png", d)
                # Where a curve crosses, the vector's smoothed edge covers a dot.
                missing = [i for i in dots if drawn[i] != grey]
                stray = [i for i, p in enumerate(drawn) if p == grey and png[i] != grey]
                self.assertLess(len(missing), 0.03 * len(dots), name)
                self.assertLess(len(stray), 0.01 * len(dots), name)

    def test_the_same_job_gives_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as d:
            for ext in ("svg", "pdf", "SVG"):
                render(PAIR + ["-o", f"{d}/a.{ext}"])
                render(PAIR + ["-o", f"{d}/b.{ext}"])
                self.assertEqual(read_bytes(f"{d}/a.{ext}"), read_bytes(f"{d}/b.{ext}"), ext)
            # The time of writing is local time, whose text is longer in some zones than in others.
            for zone in ("UTC", "Europe/Berlin", "Asia/Kolkata", "America/St_Johns"):
                run = subprocess.run([RENDER] + PAIR + ["-o", f"{d}/{zone.replace('/', '-')}.pdf"],
                                     env=dict(os.environ, TZ=zone), capture_output=True, timeout=120)
                self.assertEqual(run.returncode, 0, zone)
                pdf = read_bytes(f"{d}/{zone.replace('/', '-')}.pdf")
                self.assertEqual(pdf, read_bytes(f"{d}/a.pdf"), zone)
            self.assert_offsets_hold(read_bytes(f"{d}/a.pdf"))
            self.assertTrue(read_bytes(f"{d}/a.SVG").startswith(b"<?xml"))
            self.assertTrue(read_bytes(f"{d}/a.pdf").startswith(b"%PDF"))
            self.assertNotIn(b"CreationDate", read_bytes(f"{d}/a.pdf"))


def downscaled(picture, scale):
    """Each scale x scale block of a picture as the mean of its pixels."""
    w, h, pixels = picture
    small = []
    for y in range(h // scale):
        for x in range(w // scale):
            block = [pixels[(y * scale + j) * w + x * scale + i] for j in range(scale) for i in range(scale)]
            small.append(tuple(round(sum(p[c] for p in block) / len(block)) for c in range(3)))
    return w // scale, h // scale, small


class PngPictures(PictureCase):
    def test_every_compression_gives_the_same_pixels(self):
        for name in ("real pair", "nine slots"):
            with self.subTest(job=name), tempfile.TemporaryDirectory() as d:
                args = JOBS[name][0]
                for level in ("fast", "small", "smallest"):
                    render(args + ["--png-compression", level, "-o", f"{d}/{level}.png"])
                render(args + ["-o", f"{d}/default.png"])
                sizes = {level: os.path.getsize(f"{d}/{level}.png") for level in ("fast", "small", "smallest")}
                self.assertEqual(read_bytes(f"{d}/default.png"), read_bytes(f"{d}/small.png"))
                self.assertLess(sizes["smallest"], sizes["small"])
                self.assertLess(sizes["small"], 0.6 * sizes["fast"])
                fast = as_pixels(f"{d}/fast.png", d)
                self.assertEqual(as_pixels(f"{d}/small.png", d), fast)
                self.assertEqual(as_pixels(f"{d}/smallest.png", d), fast)

    def test_a_larger_scale_draws_the_curves_where_the_first_lie(self):
        for name in ("real pair", "dotted phase", "labels"):
            args, colours = JOBS[name]
            with self.subTest(job=name), tempfile.TemporaryDirectory() as d:
                render(args + ["-o", f"{d}/one.png"])
                render(args + ["--scale", "2", "-o", f"{d}/two.png"])
                render(args + ["--scale", "1", "-o", f"{d}/also-one.png"])
                self.assertEqual(read_bytes(f"{d}/also-one.png"), read_bytes(f"{d}/one.png"))
                two = as_pixels(f"{d}/two.png", d)
                self.assertEqual(two[:2], (1258, 602))
                self.compare(as_pixels(f"{d}/one.png", d), downscaled(two, 2), colours, (255, 255, 255), name)
                # Lines two pixels wide: somewhere a curve's colour fills whole 2 x 2 blocks.
                w, _, pixels = two
                solid = hex_rgb(colours[0])
                self.assertTrue(any(pixels[y * w + x] == pixels[y * w + x + 1] == pixels[(y + 1) * w + x] ==
                                    pixels[(y + 1) * w + x + 1] == solid
                                    for y in range(0, 600, 2) for x in range(0, 1256, 2)), name)
        with tempfile.TemporaryDirectory() as d:
            for ext, size in (("svg", b'width="1887" height="903"'), ("pdf", b"Page size: +1887 x 903 pts")):
                render(PAIR + ["--scale", "3", "-o", f"{d}/a.{ext}"])
                data = read_bytes(f"{d}/a.svg") if ext == "svg" else subprocess.run(
                    ["pdfinfo", f"{d}/a.pdf"], capture_output=True, check=True).stdout
                self.assertRegex(data, size)
            for scale in ("0", "9", "2.5", "x"):
                self.assertEqual(render(PAIR + ["--scale", scale, "-o", f"{d}/b.png"], check=False).returncode, 2)
            self.assertEqual(render(PAIR + ["--png-compression", "best", "-o", f"{d}/b.png"],
                                    check=False).returncode, 2)
            self.assertFalse(os.path.exists(f"{d}/b.png"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:])

#!/usr/bin/env python3
"""Checks of the sound generator: run with `python3 tools/assetgen/sound_tests.py`.

One full generation into a temporary folder is shared by the checks; it takes seconds.
"""
import os
import sys
import tempfile
import unittest
from unittest import mock
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import sound_audio as audio  # noqa: E402
import sound_effects  # noqa: E402
import sound_gen  # noqa: E402
import sound_music  # noqa: E402
import sound_speech  # noqa: E402
import sound_voice_check  # noqa: E402
from sound_recipes import RecipeError, Speech, parse_notes, read_all, read_track, read_voices  # noqa: E402

JOBS = 2


def split_lines(text: str) -> list[str]:
    """The configuration table's line splitting: CR becomes LF, then LF pairs become one."""
    text = text.replace("\r", "\n")
    out, i = [], 0
    while i < len(text):
        if text.startswith("\n\n", i):
            out.append("\n")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out).split("\n")


def parse_line(line: str) -> list[str]:
    """The configuration table's field parsing (quoted fields with doubled quotes)."""
    fields, i = [], 0
    while i < len(line):
        if line[i] == '"':
            value, i = "", i + 1
            while True:
                end = line.index('"', i)  # ValueError: no closing quote
                value += line[i:end]
                i = end + 1
                if i < len(line) and line[i] == '"':
                    value += '"'
                    i += 1
                    continue
                break
            if i < len(line) and line[i] != ",":
                raise ValueError("text after a closing quote")
            i += 1
        else:
            end = line.find(",", i)
            end = len(line) if end < 0 else end
            value, i = line[i:end], end + 1
        fields.append(value)
    return [f.strip() for f in fields]


def pick(row: list[str], column: int) -> str | None:
    """string accessor: column 2, 3 or 4 by device class; absent or empty falls back to 2."""
    chosen = row[column - 1] if len(row) >= column else ""
    if chosen:
        return chosen
    return row[1] if len(row) >= 2 else None


class SoundGeneration(unittest.TestCase):
    tmp: tempfile.TemporaryDirectory
    out: Path

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="sound-test-")
        cls.out = Path(cls.tmp.name) / "iPhone"
        sound_gen.generate(cls.out, JOBS)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def manifest(self, name):
        return sound_gen.read_manifest(sound_gen.MANIFEST_DIR / name)

    def test_every_listed_sound_decodes_at_even_loudness(self):
        levels = {}
        for path in self.manifest("sounds.txt"):
            data = (self.out / path).read_bytes()
            self.assertFalse(data.startswith(b"ID3"), f"{path} carries a tag")
            buf = audio.load(self.out / path, file_type="mp3")
            self.assertGreater(len(buf), audio.RATE // 20, f"{path} is too short")
            levels[path] = audio.loudness_db(buf)
            self.assertLessEqual(audio.db(audio.peak(buf)), -0.3, f"{path} clips")
        spread = [p for p, v in levels.items() if abs(v - audio.TARGET_DB) > 2.0]
        self.assertEqual(spread, [], f"loudness off target: { {p: levels[p] for p in spread} }")

    def test_data_files_are_in_place(self):
        for path in self.manifest("data.txt"):
            self.assertTrue((self.out / path).is_file(), path)
        for font in ("fonts/MarkerFelt.ttf", "fonts/Helvetica.ttf"):
            head = (self.out / font).read_bytes()[:4]
            self.assertIn(head, (b"\x00\x01\x00\x00", b"OTTO", b"true"), font)

    def test_configuration_table_answers_every_key_on_every_device_class(self):
        text = (self.out / "app.csv").read_text(encoding="utf-8")
        rows = [parse_line(line) for line in split_lines(text)]
        body = {row[0]: row for row in rows[1:] if row}
        for key in ("appstore id", "flurry key", "banner ad", "interstitial ad",
                    "interstitial cp"):
            self.assertIn(key, body)
            for column in (2, 3, 4):
                self.assertTrue(pick(body[key], column), f"{key} column {column}")
        self.assertNotIn(rows[0][0], body, "the header's key must not be a lookup key")

    def test_second_run_is_up_to_date_and_repeatable(self):
        before = {p: (self.out / p).read_bytes() for p in self.manifest("sounds.txt")}
        stamps = sorted((self.out / sound_gen.STAMPS).glob("*.stamp"))
        mtimes = [s.stat().st_mtime_ns for s in stamps]
        sound_gen.generate(self.out, JOBS)
        self.assertEqual(mtimes, [s.stat().st_mtime_ns for s in stamps], "made again")
        some = {"sfx/Level 1/1 - Wow bubbles.mp3", "sfx/tool/soap.mp3",
                "sfx/common/camera.mp3", "sfx/bgs/1 - Wumbletrek.mp3"}
        with tempfile.TemporaryDirectory() as other:
            sound_gen.generate(Path(other), JOBS, only=some)
            for path in some:
                self.assertEqual((Path(other) / path).read_bytes(), before[path], path)

    def test_changed_recipe_is_made_again(self):
        stale = sound_gen.stamp_file(self.out, "sfx/common/arrow.mp3")
        stale.write_text("outdated\nsfx/common/arrow.mp3\n")
        sound_gen.generate(self.out, JOBS)
        self.assertNotEqual(stale.read_text().split("\n")[0], "outdated")

    def test_output_of_a_removed_recipe_is_deleted(self):
        old = self.out / "sfx/common/retired.mp3"
        old.write_bytes(b"old")
        sound_gen.stamp_file(self.out, "sfx/common/retired.mp3").write_text(
            "digest\nsfx/common/retired.mp3\n")
        sound_gen.generate(self.out, JOBS)
        self.assertFalse(old.exists())
        self.assertTrue((self.out / "sfx/common/arrow.mp3").exists())


class SpokenLines(unittest.TestCase):
    """The checks of the spoken lines find what they are for (the generation above ran them
    on every line and they passed)."""
    tmp: tempfile.TemporaryDirectory
    out: Path

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="voice-test-")
        cls.out = Path(cls.tmp.name)
        some = {"sfx/Level 1/4 - Fantastic.mp3", "sfx/Level 1/2 - Great.mp3",
                "sfx/stories/9.mp3", "sfx/bgs/Level Music.mp3"}
        sound_gen.generate(cls.out, JOBS, only=some)
        cls.lines = {line.path: line for line in read_all(sound_gen.SOUND_DIR).speech}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_a_wrong_short_long_silent_or_overlong_line_is_reported(self):
        fantastic = self.lines["sfx/Level 1/4 - Fantastic.mp3"]
        great = self.lines["sfx/Level 1/2 - Great.mp3"]
        story = self.lines["sfx/stories/9.mp3"]
        silent = "sfx/Level 1/8 - nice.mp3"
        audio.write_wav16(audio.silence(0.5), self.out / "silence.wav")
        (self.out / silent).parent.mkdir(parents=True, exist_ok=True)
        audio.encode_mp3(self.out / "silence.wav", self.out / silent, 96)
        # a story lasting as long as the level music would run past its scene's window
        overlong = self.out / "sfx/stories/1.mp3"
        overlong.write_bytes((self.out / "sfx/bgs/Level Music.mp3").read_bytes())
        cases = [
            (Speech(fantastic.path, fantastic.style, "Careful!"), "heard"),
            (Speech(great.path, great.style, story.text), "its words need"),
            (Speech(story.path, story.style, "Great!"), "its words need"),
            (Speech(silent, great.style, "Nice!"), "silent"),
            (Speech("sfx/stories/1.mp3", story.style, story.text), "its scene cuts it at 6.60 s"),
        ]
        for line, expected in cases:
            with self.subTest(line=line.path, text=line.text):
                problems = sound_voice_check.check(self.out, [line], sound_speech.engine(), JOBS)
                self.assertTrue(any(expected in p for p in problems), problems)
        right = [fantastic, great, story]
        self.assertEqual(sound_voice_check.check(self.out, right, sound_speech.engine(), JOBS), [])

    def test_story_windows_end_before_the_card_closes_or_the_count_down_speaks(self):
        windows = sound_voice_check.STORY_WINDOWS
        self.assertAlmostEqual(windows["sfx/stories/1.mp3"], 6.6)   # care: 1 s to 7.6 s
        self.assertAlmostEqual(windows["sfx/stories/5.mp3"], 6.6)   # dress-up
        self.assertAlmostEqual(windows["sfx/stories/4.mp3"], 7.1)   # minigame: "Three!" at 8.1 s
        self.assertEqual(sorted(windows), sorted(f"sfx/stories/{n}.mp3" for n in range(1, 11)))

    def test_a_clipped_wave_is_refused(self):
        flat = audio.array("f", [0.2, 1.0, 1.0, 1.0, 0.3])
        self.assertTrue(sound_speech._clipped(flat))
        self.assertFalse(sound_speech._clipped(audio.array("f", [0.2, 1.0, 0.9, 1.0, 0.3])))

    def test_festival_is_the_voice_and_espeak_ng_the_fallback(self):
        self.assertEqual(sound_speech.engine(), "festival", "install tools/deps/sounds.txt")
        line = self.lines["sfx/Level 1/4 - Fantastic.mp3"]
        fallback = sound_speech.speak(line, "espeak-ng")
        self.assertGreater(len(fallback), audio.RATE // 4)
        self.assertNotEqual(fallback.tobytes(), sound_speech.speak(line, "festival").tobytes())

    def test_the_festival_setup_holds_the_rate_and_the_lines_own_pronunciations(self):
        styles, lexicon, lines = read_voices(sound_gen.SOUND_DIR / "voices.txt")
        eww = next(line for line in lines if line.text == "Eeew!")
        self.assertEqual(eww.lexicon, (("eeew", (("iy",), ("uw",))),))
        setup = sound_speech.festival_setup(eww)
        self.assertIn('(list "-r" 1.08)', setup)
        self.assertIn("""(lex.add.entry '("eeew" nil (((iy) 1) ((uw) 0))))""", setup)
        self.assertEqual(next(line for line in lines if line.text == "Great!").lexicon, ())

    def test_a_style_line_needs_four_fields(self):
        with tempfile.TemporaryDirectory() as tmp:
            voices = Path(tmp) / "voices.txt"
            voices.write_text("style cheer | -v en-us | highpass 90\n")
            with self.assertRaises(RecipeError):
                read_voices(voices)
            voices.write_text("style cheer | rate fast | -v en-us | highpass 90\n")
            with self.assertRaises(RecipeError):
                read_voices(voices)


class Loops(unittest.TestCase):
    def assert_seamless(self, path, buf):
        steps = sorted(abs(buf[i + 1] - buf[i]) for i in range(len(buf) - 1))
        typical = steps[int(len(steps) * 0.99)]
        self.assertLessEqual(abs(buf[-1] - buf[0]), typical, f"{path} clicks at its loop point")

    def test_music_and_held_sounds_loop_without_a_seam(self):
        recipes = read_all(sound_gen.SOUND_DIR)
        for track in recipes.tracks:
            buf = sound_music.render(track)
            self.assertEqual(len(buf), round(track.beats * 60 / track.tempo * audio.RATE))
            self.assert_seamless(track.path, buf)
        for effect in recipes.effects:
            if effect.loop:
                buf, looped = sound_effects.render(effect)
                self.assertTrue(looped)
                self.assertEqual(len(buf), round(effect.loop[0] * audio.RATE))
                self.assert_seamless(effect.path, buf)

    def test_wrap_carries_the_tail_onto_the_start(self):
        buf = audio.array("f", [0.0, 0.0, 0.0, 0.0, 0.5, 0.25])
        self.assertEqual(list(audio.wrap_loop(buf, 4)), [0.5, 0.25, 0.0, 0.0])

    def test_voice_shorter_than_the_loop_is_refused(self):
        instruments = {"pluck": "synth {n} pluck {f}"}
        with tempfile.TemporaryDirectory() as tmp:
            score = Path(tmp) / "t.txt"
            score.write_text("track x.mp3\ntempo 120\nbeats 4\nvoice a pluck 0\n  C4/1 D4/2\n")
            with self.assertRaises(RecipeError):
                read_track(score, instruments)

    def test_repeat_mark_repeats_the_line(self):
        self.assertEqual(parse_notes("x/0.25 r/0.75 *2"),
                         [("x", 0.25), ("r", 0.75), ("x", 0.25), ("r", 0.75)])
        self.assertEqual(parse_notes("C4 D4/2"), [("C4", 1.0), ("D4", 2.0)])

    def test_note_frequencies(self):
        self.assertAlmostEqual(sound_music.frequency("A4"), 440.0)
        self.assertAlmostEqual(sound_music.frequency("C4"), 261.6256, places=3)
        self.assertAlmostEqual(sound_music.frequency("F#3"), sound_music.frequency("Gb3"))


class Jobs(unittest.TestCase):
    def test_the_generator_runs_as_many_processes_as_make_asks(self):
        seen = []
        with mock.patch.dict(os.environ, {"SAFARI_JOBS": "2"}), \
                mock.patch.object(sound_gen, "generate", lambda out, jobs: seen.append(jobs)):
            sound_gen.main(["--out", tempfile.gettempdir()])
        self.assertEqual(seen, [2])


if __name__ == "__main__":
    unittest.main()

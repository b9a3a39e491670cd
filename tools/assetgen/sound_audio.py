"""Mono sample buffers and the sox / lame steps every sound recipe shares.

Samples are 32-bit floats at RATE Hz, one channel, held in array('f'). sox renders and
filters them as raw native-endian floats; the final 16-bit WAV is written here without
dither and handed to lame with fixed settings, so the same recipe gives the same bytes.
"""
import itertools
import math
import subprocess
import wave
from array import array
from pathlib import Path

RATE = 44100
SOX = ["sox", "-R", "-D", "-V1"]  # repeatable seeds, no dither, errors only
RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]

TARGET_DB = -18.0   # gated loudness every file is brought to
CEILING_DB = -1.0   # highest sample peak allowed after normalising
BLOCK_S = 0.05      # loudness block length


class ToolError(RuntimeError):
    pass


def run(args: list[str], stdin: bytes | None = None) -> bytes:
    proc = subprocess.run(args, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise ToolError(f"{args[0]} failed ({proc.returncode}): {' '.join(args)}\n"
                        f"{proc.stderr.decode(errors='replace')}")
    return proc.stdout


def from_raw(data: bytes) -> array:
    buf = array("f")
    buf.frombytes(data)
    return buf


# Effects that may follow synth in a chain; the synth tokens themselves are never one of these.
EFFECT_NAMES = frozenset("""allpass band bandpass bandreject bass bend biquad chorus compand
    contrast dcshift deemph delay dither earwax echo echos equalizer fade fir flanger gain
    highpass hilbert loudness lowpass mcompand norm overdrive pad phaser pitch rate remix
    repeat reverb reverse riaa silence sinc speed stat stats stretch swap synth tempo treble
    tremolo trim upsample vol""".split())
HEADROOM = ["gain", "-12"]


def with_headroom(effects: list[str]) -> list[str]:
    """Puts 12 dB of headroom right after the leading synth effects: synth makes full-scale
    waves, and filters ringing on them (a low-passed square, a high-passed noise) or mixing
    synths would otherwise clip inside sox. Levels are set later by normalise()."""
    i = 1
    while i < len(effects) and (effects[i] not in EFFECT_NAMES or effects[i] == "synth"):
        i += 1
    return effects[:i] + HEADROOM + effects[i:]


def synth(effects: list[str]) -> array:
    """Runs `sox -n` with the given effect chain (which starts with synth) and returns it.
    Chains joined by ':' play one after the other; each gets its own headroom."""
    chains, current = [], []
    for token in effects:
        if token == ":":
            chains.append(current)
            current = []
        else:
            current.append(token)
    chains.append(current)
    joined: list[str] = []
    for chain in chains:
        joined += ([":"] if joined else []) + with_headroom(chain)
    return from_raw(run(SOX + ["-r", str(RATE), "-c", "1", "-n"] + RAW + ["-"] + joined))


def load(path: Path, effects: list[str] = (), file_type: str | None = None) -> array:
    """Reads any file sox understands (of `file_type` when its name has no telling
    ending), converted to RATE mono, through optional effects."""
    given = ["-t", file_type] if file_type else []
    return from_raw(run(SOX + given + [str(path)] + RAW + ["-"] + list(effects)))


def _sox_filter(buf: array, effects: list[str]) -> array:
    return from_raw(run(SOX + RAW + ["-"] + RAW + ["-"] + effects, stdin=buf.tobytes()))


def process(buf: array, effects: list[str]) -> array:
    """Runs linear effects (filters, reverb) on the samples. sox holds samples below full
    scale, so the buffer goes in at a quarter of full scale and comes back at its level."""
    if not effects:
        return buf
    p = peak(buf)
    if p <= 0:
        return _sox_filter(buf, effects)
    s = 0.25 / p
    return scale(_sox_filter(scale(buf, s), effects), 1 / s)


def silence(seconds: float) -> array:
    return array("f", bytes(4 * round(seconds * RATE)))


def mix_into(dst: array, src: array, offset: int, gain: float = 1.0) -> None:
    """Adds src into dst from sample offset on, growing dst when src runs past its end."""
    end = offset + len(src)
    if end > len(dst):
        dst.extend(array("f", bytes(4 * (end - len(dst)))))
    for i, v in enumerate(src):
        dst[offset + i] += v * gain


def db(x: float) -> float:
    return 20.0 * math.log10(x) if x > 0 else -200.0


def peak(buf: array) -> float:
    return max((abs(v) for v in buf), default=0.0)


def loudness_db(buf: array) -> float:
    """Gated RMS level in dBFS: the mean power of 50 ms windows (10 ms apart) that are above
    -60 dBFS and within 20 dB of the loudest window, so pauses and tails do not pull the
    level down and a short click measures the same wherever it starts."""
    n = max(1, round(BLOCK_S * RATE))
    hop = max(1, n // 5)
    energy = [0.0, *itertools.accumulate(v * v for v in buf)]
    if len(buf) <= n:
        powers = [energy[-1] / n]
    else:
        powers = [(energy[i + n] - energy[i]) / n for i in range(0, len(buf) - n + 1, hop)]
    top = max(powers, default=0.0)
    if top <= 0:
        return -200.0
    gated = [p for p in powers if p > 1e-6 and p >= top * 0.01]
    return 10.0 * math.log10(sum(gated) / len(gated))


def scale(buf: array, gain: float) -> array:
    return array("f", (v * gain for v in buf))


def normalise(buf: array, limit: bool = True) -> array:
    """Brings the gated loudness to TARGET_DB. Peaks that would pass CEILING_DB are held by
    a fast look-ahead compressor (limit=True) or, for loops whose ends must stay continuous,
    by lowering the whole gain."""
    level = loudness_db(buf)
    if level <= -200.0:
        raise ToolError("recipe renders silence")
    out = scale(buf, 10 ** ((TARGET_DB - level) / 20.0))
    ceiling = 10 ** (CEILING_DB / 20.0)
    for _ in range(6):  # limiting lowers the level a little: bring it up and limit again
        if not limit or peak(out) <= ceiling:
            break
        out = _limit(out)
        short = TARGET_DB - loudness_db(out)
        if short < 0.25:
            break
        out = scale(out, 10 ** (short / 20.0))
    over = peak(out)
    if over > ceiling:
        out = scale(out, ceiling / over)
    return out


def _limit(buf: array) -> array:
    """Fast look-ahead compressor that bends peaks above CEILING_DB - 8 dB down under the
    ceiling. sox works below full scale, so the samples go in with their peak at -6 dBFS and
    the transfer curve is shifted by the same amount."""
    p = peak(buf)
    s = 0.5 / p
    shift = db(s)
    knee = CEILING_DB - 8.0 + shift
    top_in = db(p) + shift
    top_out = CEILING_DB - 0.5 + shift
    curve = f"-90,-90,{knee:.3f},{knee:.3f},{top_in:.3f},{top_out:.3f}"
    out = _sox_filter(scale(buf, s), ["compand", "0.002,0.08", curve, "0", "-90", "0.002"])
    out = out[round(0.002 * RATE):]  # drop the compressor's look-ahead delay
    return scale(out, 1 / s)


def trim(buf: array, threshold_db: float = -50.0, margin_s: float = 0.02,
         lead: bool = True) -> array:
    """Cuts silence at the end, and at the start when `lead` is set, keeping a short margin."""
    t = 10 ** (threshold_db / 20.0)
    first = next((i for i, v in enumerate(buf) if abs(v) > t), None)
    if first is None:
        return buf
    last = next(i for i in range(len(buf) - 1, -1, -1) if abs(buf[i]) > t)
    m = round(margin_s * RATE)
    return buf[max(0, first - m) if lead else 0:min(len(buf), last + m + 1)]


def fade_ends(buf: array, seconds: float = 0.004) -> array:
    """Short raised-cosine fade at both ends so a one-shot starts and stops at zero."""
    n = min(len(buf) // 2, round(seconds * RATE))
    out = array("f", buf)
    for i in range(n):
        w = 0.5 - 0.5 * math.cos(math.pi * i / n)
        out[i] *= w
        out[-1 - i] *= w
    return out


def wrap_loop(buf: array, length: int) -> array:
    """Folds everything past `length` samples back onto the start, as it would sound when
    the loop repeats: note tails and echoes of the end carry over into the beginning."""
    out = array("f", buf[:length])
    if len(out) < length:
        out.extend(array("f", bytes(4 * (length - len(out)))))
    for i in range(length, len(buf)):
        out[i % length] += buf[i]
    return out


def crossfade_loop(buf: array, length: int) -> array:
    """Makes a seamless loop of `length` samples from a render at least that long plus a
    fade zone: the part after `length` fades out over the start while the start fades in
    (equal power, for noise-like sounds whose halves are uncorrelated)."""
    x = len(buf) - length
    if x <= 0:
        raise ToolError("a crossfaded loop needs extra samples to fade over")
    out = array("f", buf[:length])
    for i in range(x):
        theta = 0.5 * math.pi * i / x
        out[i] = buf[length + i] * math.cos(theta) + buf[i] * math.sin(theta)
    return out


def write_wav16(buf: array, path: Path) -> None:
    pcm = array("h", (max(-32768, min(32767, round(v * 32767.0))) for v in buf))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode_mp3(wav: Path, mp3: Path, kbps: int) -> None:
    """Constant bit rate mono MP3 with LAME's info frame (its gapless data lets decoders
    drop the encoder delay, which loops need) and no ID3 tag."""
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", str(kbps), "-q", "2",
         str(wav), str(mp3)])

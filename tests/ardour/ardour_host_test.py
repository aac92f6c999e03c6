#!/usr/bin/python3
"""Runs the plug-in bundle in Ardour 7, headless, and checks what comes out.

  ardour_host_test.py scan BUNDLE      Ardour's VST3 scanner must find the plug-in.
  ardour_host_test.py session BUNDLE   White noise through a dry track and a track with the
                                       plug-in, exported as float WAV; the session is saved,
                                       loaded again in a new run and exported once more.

Every Ardour program runs in temporary HOME, XDG config and XDG cache folders, on Ardour's SSE
routines, under a time limit. The audio checks use only figures that do not depend on filter
history: the transfer gain in a band around the mid frequency, measured from the cross spectrum
of processed and dry signals, and a passed-through channel that must equal the dry one sample
for sample.
"""

import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import numpy as np

CLASS_ID = "F2AEE70D00DE4F4E54617271506D7231"
SCANNER = "/usr/lib/ardour7/ardour-vst3-scanner"
ARDOUR_LIB = "/usr/lib/ardour7"
LUA_SESSION = "ardour7-lua"
SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
EXPORT_PRESET_ID = "5b3a9e1c-7f0d-4c2e-9a61-3d8f2b7c4e10"

# Ardour 7.3's AVX-512 mixing routine writes a few samples past the end of its destination when
# destination and source differ in alignment, which corrupts the heap during exports. Ardour
# takes its CPU feature flags from ARDOUR_FPU_FLAGS instead of asking the CPU: flush-to-zero,
# denormals-are-zero, SSE and SSE2 (1 | 2 | 4 | 8) keep it on its SSE routines.
ARDOUR_FPU_FLAGS = 15

SCAN_SECONDS = 60
SESSION_SECONDS = 180

SAMPLE_RATE = 48000  # Hz
EXPORT_SECONDS = 3

# Plug-in parameters as the host shows them (plain values are the steps), in the order they
# are set. Link goes off first, so that no later block copies the left-hand values over the
# right-hand ones.
PARAMETER_DEFAULTS = {
    "Low Gain Left": 10, "Low Gain Right": 10, "Low Freq Left": 0, "Low Freq Right": 0,
    "Mid Gain Left": 10, "Mid Gain Right": 10, "Mid Freq Left": 0, "Mid Freq Right": 0,
    "High Gain Left": 10, "High Gain Right": 10, "High Freq Left": 0, "High Freq Right": 0,
    "Output Left": 10, "Output Right": 10, "Bypass Left": 1, "Bypass Right": 1,
    "Mid-Side": 0, "Link": 1,
}
SETTINGS = [
    ("Link", 0),
    ("Mid Gain Left", 20),   # +6 dB
    ("Mid Freq Left", 3),    # 2000 Hz
    ("Bypass Right", 0),     # the right input passes through unchanged
    ("Mid Gain Right", 0),   # -6 dB, not heard: the right channel is passed through
    ("High Gain Right", 20),
]
MID_HZ = 2000.0
MID_GAIN_DB = 6.0
MID_GAIN_TOLERANCE_DB = 0.3
BAND_FRACTION = 0.02  # the band is MID_HZ +- 2 %


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Sandbox:
    """Temporary HOME with the bundle in $HOME/.vst3, and temporary XDG folders."""

    def __init__(self, bundle):
        self.root = tempfile.mkdtemp(prefix="pelmor-ardour-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "config")
        self.cache = os.path.join(self.root, "cache")
        self.session = os.path.join(self.root, "session")
        self.exports = os.path.join(self.root, "export")
        for folder in (self.home, self.cache, self.exports, os.path.join(self.config, "ardour7", "export")):
            os.makedirs(folder)
        self.bundle = os.path.join(self.home, ".vst3", os.path.basename(os.path.normpath(bundle)))
        shutil.copytree(bundle, self.bundle)
        shutil.copy(os.path.join(SCRIPT_DIR, "float_wav.preset"), os.path.join(self.config, "ardour7", "export"))

    def env(self, **extra):
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_CACHE_HOME=self.cache,
                   ARDOUR_FPU_FLAGS=str(ARDOUR_FPU_FLAGS))
        env.update({key: str(value) for key, value in extra.items()})
        return env

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def run(command, env, seconds, what):
    try:
        result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                timeout=seconds, text=True, errors="replace")
    except subprocess.TimeoutExpired as error:
        raise Failure(f"{what}: no answer within {seconds} s\n{error.output or ''}")
    print(f"---- {what} (exit {result.returncode})\n{result.stdout}")
    return result


def scan(sandbox):
    """Runs the scanner on the bundle; it exits 0 even when the module fails, so read its output."""
    result = run([SCANNER, "-f", "-v", sandbox.bundle], sandbox.env(LD_LIBRARY_PATH=ARDOUR_LIB),
                 SCAN_SECONDS, "ardour-vst3-scanner")
    out = result.stdout
    check(result.returncode == 0, "scanner failed")
    check("Found Plugin: Pelmor" in out, "scanner did not find the plug-in")
    for field in (f'uid="{CLASS_ID}"', 'name="Pelmor"', 'vendor="Tarnquill"',
                  'category="Fx|EQ"', 'version="2.0.0"', 'n_inputs="2"', 'n_outputs="2"'):
        check(field in out, f"scanner record lacks {field}")


def session_env(sandbox, export_name):
    return sandbox.env(
        SCRIPT_DIR=SCRIPT_DIR, SESSION_DIR=sandbox.session, SESSION_NAME="pelmor",
        EXPORT_DIR=sandbox.exports, EXPORT_NAME=export_name, EXPORT_PRESET=EXPORT_PRESET_ID,
        PLUGIN_NAME="Pelmor", PLUGIN_PARAMS=";".join(f"{label}={value}" for label, value in SETTINGS),
        SAMPLE_RATE=SAMPLE_RATE, EXPORT_SECONDS=EXPORT_SECONDS)


def run_lua(sandbox, script, export_name, done_marker):
    result = run([LUA_SESSION, os.path.join(SCRIPT_DIR, script)], session_env(sandbox, export_name),
                 SESSION_SECONDS, script)
    check(done_marker in result.stdout, f"{script} did not finish")
    check(result.returncode == 0, f"{script} exited with {result.returncode} after it finished")
    params = {}
    for line in result.stdout.splitlines():
        if line.startswith("PARAM "):
            label, value = line[len("PARAM "):].rsplit("=", 1)
            params[label] = float(value)
    return params


def read_float_wav(path):
    """Returns (sample rate, frames x channels float32 array) of a 32-bit float WAV file."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", f"{path} is no WAV file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk_id, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk_id == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif chunk_id == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    check(fmt is not None and samples is not None, f"{path} lacks fmt or data")
    tag, channels, rate, _, _, bits = fmt
    check(tag == 3 and bits == 32, f"{path} is not 32-bit float (format {tag}, {bits} bits)")
    return rate, np.frombuffer(samples, "<f4").reshape(-1, channels)


def band_gain_db(dry, processed, rate, centre_hz, fraction, segment=8192):
    """Gain of the processed signal over the dry one in centre_hz +- fraction, from the cross
    spectrum averaged over half-overlapping Hann-windowed segments (H = Syx / Sxx)."""
    window = np.hanning(segment)
    freqs = np.fft.rfftfreq(segment, 1.0 / rate)
    band = (freqs >= centre_hz * (1 - fraction)) & (freqs <= centre_hz * (1 + fraction))
    cross, power = 0.0, 0.0
    for start in range(0, len(dry) - segment + 1, segment // 2):
        x = np.fft.rfft(window * dry[start:start + segment])[band]
        y = np.fft.rfft(window * processed[start:start + segment])[band]
        cross += np.sum(y * np.conj(x))
        power += np.sum(np.abs(x) ** 2)
    return 20.0 * np.log10(abs(cross / power))


def check_export(path):
    """Channels: dry left, dry right, processed left, processed right."""
    rate, audio = read_float_wav(path)
    check(rate == SAMPLE_RATE, f"export rate {rate} Hz")
    check(audio.shape == (SAMPLE_RATE * EXPORT_SECONDS, 4), f"export shape {audio.shape}")
    dry_rms = np.sqrt(np.mean(audio[:, :2].astype(np.float64) ** 2, axis=0))
    check(np.all(dry_rms > 0.01), f"dry input too quiet: rms {dry_rms}")
    gain = band_gain_db(audio[:, 0].astype(np.float64), audio[:, 2].astype(np.float64), rate, MID_HZ,
                        BAND_FRACTION)
    print(f"{os.path.basename(path)}: left gain at {MID_HZ:.0f} Hz {gain:+.3f} dB")
    check(abs(gain - MID_GAIN_DB) <= MID_GAIN_TOLERANCE_DB,
          f"left gain at {MID_HZ:.0f} Hz is {gain:+.3f} dB, expected {MID_GAIN_DB:+.1f} dB")
    differing = np.count_nonzero(audio[:, 3] != audio[:, 1])
    check(differing == 0, f"passed-through right channel differs from the dry one in {differing} samples")


def check_params(params, what):
    expected = dict(PARAMETER_DEFAULTS, **dict(SETTINGS))
    for label, value in expected.items():
        check(label in params, f"{what}: the host shows no parameter {label}")
        check(params[label] == value, f"{what}: {label} is {params[label]}, expected {value}")


def saved_component_state(session_file):
    """The plug-in's component state inside the saved session: Ardour keeps it in the VST3
    preset layout ("VST3", version, class id as 32 hex digits, offset of the chunk list; the
    list "List", entry count, then id, offset and size of each entry, "Comp" among them)."""
    root = ElementTree.parse(session_file).getroot()
    chunks = [processor.find("vst3/chunk") for processor in root.iter("Processor")
              if processor.get("type") == "vst3" and processor.get("unique-id") == CLASS_ID]
    check(len(chunks) == 1 and chunks[0] is not None, "the saved session holds no state of the plug-in")
    blob = base64.b64decode(chunks[0].text)
    check(blob[:4] == b"VST3" and blob[8:40].decode() == CLASS_ID, "saved state is no VST3 preset of the plug-in")
    list_offset = struct.unpack("<q", blob[40:48])[0]
    check(blob[list_offset:list_offset + 4] == b"List", "saved state has no chunk list")
    count = struct.unpack("<i", blob[list_offset + 4:list_offset + 8])[0]
    for entry in range(count):
        pos = list_offset + 8 + 20 * entry
        chunk_id = blob[pos:pos + 4]
        offset, size = struct.unpack("<qq", blob[pos + 4:pos + 20])
        if chunk_id == b"Comp":
            return blob[offset:offset + size]
    raise Failure("saved state has no component chunk")


def check_saved_state(session_file):
    """The stream that getState gave Ardour: editor width, height (int32) and scale (float32),
    never opened here, the 18 steps as float64, and the bypass flag (int32), off here."""
    expected = dict(PARAMETER_DEFAULTS, **dict(SETTINGS))
    steps = [expected[label] for label in PARAMETER_DEFAULTS]  # in parameter order
    stream = struct.pack("<iif18di", 0, 0, 0.0, *steps, 0)
    check(saved_component_state(session_file) == stream, "the plug-in state saved by Ardour is not the expected stream")


def session(sandbox):
    scan(sandbox)
    params = run_lua(sandbox, "render_session.lua", "render", "RENDER DONE")
    check_params(params, "after the render")
    check_export(os.path.join(sandbox.exports, "render.wav"))
    check_saved_state(os.path.join(sandbox.session, "pelmor.ardour"))
    params = run_lua(sandbox, "reload_session.lua", "reload", "RELOAD DONE")
    check_params(params, "after loading the saved session")
    check_export(os.path.join(sandbox.exports, "reload.wav"))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("scan", "session"):
        print(__doc__)
        return 2
    sandbox = Sandbox(sys.argv[2])
    try:
        scan(sandbox) if sys.argv[1] == "scan" else session(sandbox)
    except Failure as failure:
        print(f"FAILED: {failure}")
        print(f"(folders kept in {sandbox.root})")
        return 1
    sandbox.remove()
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Draws Pelmor's editor artwork: the background and the seven film strips.

Everything is drawn at double scale (the editor's 1258 x 359 unscaled pixels become 2516 x 718
image pixels; the background is one column wider, 2518 x 719). A film strip stacks its frames
top to bottom; frame k shows step k. A knob's pointer turns from -135 degrees at step 0 to
+135 degrees at the last step (0 degrees points up, positive is clockwise), and the background
prints each knob's scale at exactly those angles around the knob's centre. Switch frame 0 is
off (lever down), frame 1 on (lever up).

Text is set in Roboto from Debian's fonts-roboto-unhinted through a private fontconfig setup
that sees only that package's files, so no other installed font can change the pictures.

Usage: make_artwork.py [--out DIR] [--preview PNG]
  --out      folder for the PNGs (default: plugin/resources next to this tool)
  --preview  also write the background with every control at its default step composed on it
"""

import argparse
import atexit
import glob
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

import cairo

ROBOTO_FILE = "Roboto-Regular.ttf"
FONT_REGULAR = "Roboto"
FONT_MEDIUM = "Roboto Medium"
ROBOTO_GLOB = "/usr/share/fonts/truetype/roboto/unhinted/**/" + ROBOTO_FILE


def SetUpFonts():
    """Points fontconfig at the Roboto folder only; runs before cairo first draws text, which is
    when fontconfig reads its configuration."""
    found = sorted(glob.glob(ROBOTO_GLOB, recursive=True))
    if not found:
        sys.exit("make_artwork: %s not found; install fonts-roboto-unhinted" % ROBOTO_FILE)
    fontDir = os.path.dirname(found[0])
    work = tempfile.mkdtemp(prefix="pelmor-fc-")
    atexit.register(shutil.rmtree, work, True)
    config = os.path.join(work, "fonts.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                "  <dir>%s</dir>\n  <cachedir>%s</cachedir>\n</fontconfig>\n" % (fontDir, work))
    os.environ["FONTCONFIG_FILE"] = config
    matched = subprocess.run(["fc-match", "-f", "%{file}", FONT_REGULAR], capture_output=True,
                             text=True).stdout
    if os.path.basename(matched) != ROBOTO_FILE:
        sys.exit("make_artwork: fontconfig resolves Roboto to '%s'" % matched)


# ---------------------------------------------------------------------------------------------
# What the editor shows: value tables and control positions (unscaled pixels, top-left corner)

GAIN_TABLE_DB = [-6, -5, -4, -3.5, -3, -2.5, -2, -1.5, -1, -0.5, 0,
                 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6]
LOW_FREQ_HZ = [20, 30, 40, 60, 85, 120]
MID_FREQ_HZ = [200, 400, 800, 2000, 4000, 7000]
HIGH_FREQ_HZ = [4500, 6500, 8000, 9500, 12000, 15000]

EDITOR_W, EDITOR_H = 1258, 359          # unscaled pixels
IMAGE_SCALE = 2                         # every image is the double-scale variant
TWIN_OFFSET = 623                       # right-hand control = left-hand twin + 623 px in x

# Film strips: image name (file "<name>@2x.png"), square frame size in image pixels, frame count.
STRIPS = {
    "LHG": (244, 21),
    "MG": (180, 21),
    "OUT": (116, 21),
    "LF": (176, 6),
    "MF": (116, 6),
    "HF": (170, 6),
    "SW": (116, 2),
}
BACKGROUND_SIZE = (2518, 719)           # image pixels

# Left-hand controls (the right-hand twins sit TWIN_OFFSET further right): strip, x, y, default.
LEFT_CONTROLS = {
    "LowGain": ("LHG", 83, 53, 10),
    "LowFreq": ("LF", 101, 208, 0),
    "MidGain": ("MG", 267, 70, 10),
    "MidFreq": ("MF", 284, 207, 0),
    "HighGain": ("LHG", 419, 53, 10),
    "HighFreq": ("HF", 441, 210, 0),
    "Output": ("OUT", 358, 288, 10),
    "Bypass": ("SW", 207, 289, 1),
}
CENTRE_CONTROLS = {
    "MidSide": ("SW", 595, 100, 0),
    "Link": ("SW", 595, 227, 1),
}

# Knob body radius in unscaled pixels, per strip; the scale ring sits just outside it.
KNOB_RADIUS = {"LHG": 42.0, "MG": 31.0, "OUT": 19.0, "LF": 29.0, "MF": 19.0, "HF": 29.0}
TICK_GAP = 2.5                          # knob edge to the inner end of a tick
MAJOR_TICK, MINOR_TICK = 4.5, 2.5       # tick lengths
LABEL_GAP = 6.5                         # inner end of a tick to the nearest edge of its label

# The three bands of a strip: heading, gain knob with the drop of its caption's baseline below the
# knob and its scale's font size, frequency knob with its caption drop, frequency table and unit.
BANDS = (
    ("LOW", "LowGain", 18.0, 8.0, "LowFreq", 15.0, LOW_FREQ_HZ, "Hz"),
    ("MID", "MidGain", 16.0, 7.0, "MidFreq", 19.0, MID_FREQ_HZ, "Hz"),
    ("HIGH", "HighGain", 18.0, 8.0, "HighFreq", 15.0, HIGH_FREQ_HZ, "kHz"),
)

# ---------------------------------------------------------------------------------------------
# Palette (red, green, blue, alpha in 0..1)


def Hex(value, alpha=1.0):
    return ((value >> 16) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0, alpha)


PANEL_TOP = Hex(0x34373c)
PANEL_BOTTOM = Hex(0x2a2c30)
CASE_TOP = Hex(0x1e1f22)
CASE_BOTTOM = Hex(0x161719)
TEXT_HEADING = Hex(0xeceef1)
TEXT_CAPTION = Hex(0xb4b9c1)
TEXT_UNIT = Hex(0x7f858e)
TEXT_SCALE = Hex(0xa9aeb6)
TICK = Hex(0x8d939c)
ACCENT = Hex(0xf0a43a)
POINTER = Hex(0xf4f1ea)

# ---------------------------------------------------------------------------------------------
# Geometry shared by the knob strips and the scales printed on the background


def PointerAngle(step, steps):
    """Pointer angle in radians for a step: -135 degrees at step 0, +135 at the last."""
    return math.radians(-135.0 + 270.0 * step / (steps - 1))


def Polar(cx, cy, radius, angle):
    """Point at the given radius and angle (0 = up, clockwise) around (cx, cy)."""
    return cx + radius * math.sin(angle), cy - radius * math.cos(angle)


def ControlCentre(strip, x, y):
    """Centre of a control in unscaled pixels, from its top-left corner and its frame size."""
    half = STRIPS[strip][0] / IMAGE_SCALE / 2.0
    return x + half, y + half


# ---------------------------------------------------------------------------------------------
# Text


def SetFont(ctx, family, size):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def TextWidth(ctx, text, tracking):
    """Advance width of text with extra letter spacing (unscaled pixels) between glyphs."""
    return sum(ctx.text_extents(c).x_advance for c in text) + tracking * (len(text) - 1)


def CapHeight(ctx):
    return ctx.text_extents("H").height


def DrawText(ctx, text, x, baseline, align="centre", tracking=0.0, colour=TEXT_CAPTION):
    """Draws text on a baseline; align is "left", "centre" or "right" about x."""
    width = TextWidth(ctx, text, tracking)
    if align == "centre":
        x -= width / 2.0
    elif align == "right":
        x -= width
    ctx.set_source_rgba(*colour)
    for c in text:
        ctx.move_to(x, baseline)
        ctx.show_text(c)
        x += ctx.text_extents(c).x_advance + tracking
    ctx.new_path()


def DrawTextCentredAt(ctx, text, cx, cy, colour, tracking=0.0):
    """Draws text whose box (advance width x cap height) is centred on (cx, cy)."""
    DrawText(ctx, text, cx, cy + CapHeight(ctx) / 2.0, "centre", tracking, colour)


def DrawCaption(ctx, name, unit, cx, baseline):
    """A control's name in small capitals followed by its unit in a dimmer tone."""
    SetFont(ctx, FONT_MEDIUM, 8.0)
    nameWidth = TextWidth(ctx, name, 1.4)
    SetFont(ctx, FONT_REGULAR, 7.5)
    unitWidth = TextWidth(ctx, unit, 0.4) if unit else 0.0
    gap = 4.0 if unit else 0.0
    left = cx - (nameWidth + gap + unitWidth) / 2.0
    SetFont(ctx, FONT_MEDIUM, 8.0)
    DrawText(ctx, name, left, baseline, "left", 1.4, TEXT_CAPTION)
    if unit:
        SetFont(ctx, FONT_REGULAR, 7.5)
        DrawText(ctx, unit, left + nameWidth + gap, baseline, "left", 0.4, TEXT_UNIT)


# ---------------------------------------------------------------------------------------------
# Scales printed on the background


def GainLabel(db):
    if db == 0:
        return "0"
    return ("+" if db > 0 else "\u2212") + "%g" % abs(db)


def FreqLabel(hz, kilo):
    if kilo:
        return "%g" % (hz / 1000.0)
    return "%gk" % (hz / 1000.0) if hz >= 1000 else "%d" % hz


def DrawScale(ctx, cx, cy, radius, labels, major, fontSize):
    """Ticks for every step and labels for the labelled ones, at the knob's pointer angles.

    labels[k] is the text of step k or None; major[k] makes the tick longer. Each label box is
    pushed out from the ring so that its nearest edge keeps the same gap at every angle."""
    steps = len(labels)
    tickIn = radius + TICK_GAP
    for k in range(steps):
        angle = PointerAngle(k, steps)
        tickOut = tickIn + (MAJOR_TICK if major[k] else MINOR_TICK)
        x0, y0 = Polar(cx, cy, tickIn, angle)
        x1, y1 = Polar(cx, cy, tickOut, angle)
        ctx.set_source_rgba(*(TICK if major[k] else Hex(0x6f757d)))
        ctx.set_line_width(1.0 if major[k] else 0.8)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
    SetFont(ctx, FONT_REGULAR, fontSize)
    halfHeight = CapHeight(ctx) / 2.0
    for k in range(steps):
        if labels[k] is None:
            continue
        angle = PointerAngle(k, steps)
        halfWidth = TextWidth(ctx, labels[k], 0.0) / 2.0
        reach = abs(halfWidth * math.sin(angle)) + abs(halfHeight * math.cos(angle))
        lx, ly = Polar(cx, cy, tickIn + LABEL_GAP + reach, angle)
        DrawTextCentredAt(ctx, labels[k], lx, ly, TEXT_SCALE)


def GainScale(ctx, cx, cy, radius, fontSize, labelEvery):
    """The 21-step dB scale; whole dB steps are major, every labelEvery-th dB is labelled."""
    labels, major = [], []
    for db in GAIN_TABLE_DB:
        whole = db == int(db)
        labels.append(GainLabel(db) if whole and int(db) % labelEvery == 0 else None)
        major.append(whole)
    DrawScale(ctx, cx, cy, radius, labels, major, fontSize)


def FreqScale(ctx, cx, cy, radius, table, kilo, fontSize):
    labels = [FreqLabel(hz, kilo) for hz in table]
    DrawScale(ctx, cx, cy, radius, labels, [True] * len(table), fontSize)


# ---------------------------------------------------------------------------------------------
# Background


def RoundedRect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def Brush(ctx, x, y, w, h, rng, strength):
    """Fine horizontal streaks, as on brushed aluminium, in image pixel rows."""
    rows = int(h * IMAGE_SCALE)
    for row in range(rows):
        ry = y + (row + 0.5) / IMAGE_SCALE
        sx = x
        while sx < x + w:
            length = 30.0 + rng.random() * 220.0
            shade = rng.random() - 0.5
            if shade > 0:
                ctx.set_source_rgba(1, 1, 1, shade * strength)
            else:
                ctx.set_source_rgba(0, 0, 0, -shade * strength)
            ctx.set_line_width(1.0 / IMAGE_SCALE)
            ctx.move_to(sx, ry)
            ctx.line_to(min(sx + length, x + w), ry)
            ctx.stroke()
            sx += length


def Screw(ctx, cx, cy):
    gradient = cairo.LinearGradient(cx, cy - 4, cx, cy + 4)
    gradient.add_color_stop_rgba(0, *Hex(0x5a5e65))
    gradient.add_color_stop_rgba(1, *Hex(0x26282b))
    ctx.arc(cx, cy + 0.6, 4.2, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.fill()
    ctx.arc(cx, cy, 3.8, 0, 2 * math.pi)
    ctx.set_source(gradient)
    ctx.fill()
    ctx.set_source_rgba(*Hex(0x17181a))
    ctx.set_line_width(0.9)
    ctx.move_to(cx - 2.6, cy - 1.2)
    ctx.line_to(cx + 2.6, cy + 1.2)
    ctx.stroke()


PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 50.0, 8.0, 518.0, 343.0


def DrawPanel(ctx, x, rng):
    """One channel strip's raised plate with its soft shadow and top highlight."""
    for i in range(6):
        RoundedRect(ctx, x - 1 - i * 0.5, PANEL_Y + 1 + i * 0.6, PANEL_W + 2 + i, PANEL_H + i * 0.6, 9)
        ctx.set_source_rgba(0, 0, 0, 0.10)
        ctx.fill()
    RoundedRect(ctx, x, PANEL_Y, PANEL_W, PANEL_H, 8)
    gradient = cairo.LinearGradient(0, PANEL_Y, 0, PANEL_Y + PANEL_H)
    gradient.add_color_stop_rgba(0, *PANEL_TOP)
    gradient.add_color_stop_rgba(1, *PANEL_BOTTOM)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    Brush(ctx, x, PANEL_Y, PANEL_W, PANEL_H, rng, 0.035)
    ctx.restore()
    RoundedRect(ctx, x + 0.5, PANEL_Y + 0.5, PANEL_W - 1, PANEL_H - 1, 7.5)
    edge = cairo.LinearGradient(0, PANEL_Y, 0, PANEL_Y + PANEL_H)
    edge.add_color_stop_rgba(0, 1, 1, 1, 0.16)
    edge.add_color_stop_rgba(0.3, 1, 1, 1, 0.04)
    edge.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    ctx.set_source(edge)
    ctx.set_line_width(1.0)
    ctx.stroke()
    for sx in (x + 12, x + PANEL_W - 12):
        for sy in (PANEL_Y + 12, PANEL_Y + PANEL_H - 12):
            Screw(ctx, sx, sy)


def DrawChannelStrip(ctx, dx, stripName):
    """Labels and scales of one channel strip; dx is 0 for the left strip, TWIN_OFFSET for the right."""
    def Centre(name):
        strip, x, y, _ = LEFT_CONTROLS[name]
        cx, cy = ControlCentre(strip, x + dx, y)
        return strip, cx, cy

    headingBaseline = 38.0
    for band, gain, gainDrop, gainFont, freq, freqDrop, table, unit in BANDS:
        gStrip, gx, gy = Centre(gain)
        fStrip, fx, fy = Centre(freq)
        SetFont(ctx, FONT_MEDIUM, 12.0)
        DrawText(ctx, band, gx, headingBaseline, "centre", 3.0, TEXT_HEADING)
        bar = TextWidth(ctx, band, 3.0) / 2.0
        ctx.set_source_rgba(*ACCENT[:3], 0.85)
        ctx.rectangle(gx - bar, headingBaseline + 4.0, 2 * bar, 1.2)
        ctx.fill()

        GainScale(ctx, gx, gy, KNOB_RADIUS[gStrip], gainFont, 1)
        DrawCaption(ctx, "GAIN", "dB", gx, gy + KNOB_RADIUS[gStrip] + gainDrop)
        FreqScale(ctx, fx, fy, KNOB_RADIUS[fStrip], table, unit == "kHz", 7.5)
        DrawCaption(ctx, "FREQ", unit, fx, fy + KNOB_RADIUS[fStrip] + freqDrop)

    oStrip, ox, oy = Centre("Output")
    GainScale(ctx, ox, oy, KNOB_RADIUS[oStrip], 7.0, 2)
    DrawCaption(ctx, "OUTPUT", "dB", ox + 72.0, oy + 3.0)

    _, bx, by = Centre("Bypass")
    SwitchLegend(ctx, bx, by, "IN", "OUT")

    SetFont(ctx, FONT_MEDIUM, 11.0)
    DrawText(ctx, stripName, PANEL_X + dx + 22.0, 338.0, "left", 2.2, TEXT_HEADING)


def SwitchLegend(ctx, cx, cy, up, down):
    """Position names printed above and below a lever switch."""
    SetFont(ctx, FONT_MEDIUM, 7.5)
    DrawTextCentredAt(ctx, up, cx, cy - 24.0, TEXT_CAPTION, 1.0)
    DrawTextCentredAt(ctx, down, cx, cy + 24.0, TEXT_UNIT, 1.0)


def DrawCentre(ctx):
    """Product name, maker, and the mid-side and link switches between the strips."""
    midX = PANEL_X + PANEL_W + (TWIN_OFFSET - PANEL_W) / 2.0
    SetFont(ctx, FONT_REGULAR, 25.0)
    DrawText(ctx, "Pelmor", midX, 44.0, "centre", 0.6, TEXT_HEADING)
    SetFont(ctx, FONT_REGULAR, 7.0)
    DrawText(ctx, "THREE-BAND EQ", midX, 58.0, "centre", 1.5, TEXT_UNIT)

    for name, caption in (("MidSide", "M/S"), ("Link", "LINK")):
        strip, x, y, _ = CENTRE_CONTROLS[name]
        cx, cy = ControlCentre(strip, x, y)
        SetFont(ctx, FONT_MEDIUM, 10.0)
        DrawText(ctx, caption, cx, y - 4.0, "centre", 2.0, TEXT_HEADING)
        SwitchLegend(ctx, cx, cy, "ON", "OFF")

    SetFont(ctx, FONT_MEDIUM, 8.5)
    DrawText(ctx, "TARNQUILL", midX, 334.0, "centre", 3.0, TEXT_CAPTION)


def DrawBackground():
    width, height = BACKGROUND_SIZE
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.scale(IMAGE_SCALE, IMAGE_SCALE)
    rng = random.Random(20240611)

    w, h = width / IMAGE_SCALE, height / IMAGE_SCALE
    gradient = cairo.LinearGradient(0, 0, 0, h)
    gradient.add_color_stop_rgba(0, *CASE_TOP)
    gradient.add_color_stop_rgba(1, *CASE_BOTTOM)
    ctx.set_source(gradient)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    Brush(ctx, 0, 0, w, h, rng, 0.02)

    DrawPanel(ctx, PANEL_X, rng)
    DrawPanel(ctx, PANEL_X + TWIN_OFFSET, rng)
    DrawChannelStrip(ctx, 0, "LEFT / MID")
    DrawChannelStrip(ctx, TWIN_OFFSET, "RIGHT / SIDE")
    DrawCentre(ctx)
    surface.flush()
    return surface


# ---------------------------------------------------------------------------------------------
# Knobs and switches


def DrawKnob(ctx, cx, cy, radius, angle):
    """A dark knob with a ribbed skirt and a light pointer line at the given angle.

    Light falls from above, so the shading stays put while the pointer and ribs turn."""
    shadow = cairo.RadialGradient(cx, cy + radius * 0.14, radius * 0.8, cx, cy + radius * 0.14,
                                  radius * 1.22)
    shadow.add_color_stop_rgba(0, 0, 0, 0, 0.55)
    shadow.add_color_stop_rgba(1, 0, 0, 0, 0.0)
    ctx.arc(cx, cy + radius * 0.14, radius * 1.22, 0, 2 * math.pi)
    ctx.set_source(shadow)
    ctx.fill()

    skirt = cairo.LinearGradient(cx, cy - radius, cx, cy + radius)
    skirt.add_color_stop_rgba(0, *Hex(0x50545b))
    skirt.add_color_stop_rgba(0.5, *Hex(0x2c2e32))
    skirt.add_color_stop_rgba(1, *Hex(0x141517))
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.set_source(skirt)
    ctx.fill()

    ribs = max(24, int(radius * 1.4) // 2 * 2)
    ctx.set_line_width(max(0.6, radius * 0.035))
    for i in range(ribs):
        a = angle + 2 * math.pi * i / ribs
        x0, y0 = Polar(cx, cy, radius * 0.86, a)
        x1, y1 = Polar(cx, cy, radius * 0.985, a)
        light = 0.5 + 0.5 * -math.cos(a)  # brighter at the top
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
        x0, y0 = Polar(cx, cy, radius * 0.86, a + math.pi / ribs)
        x1, y1 = Polar(cx, cy, radius * 0.985, a + math.pi / ribs)
        ctx.set_source_rgba(1, 1, 1, 0.025 + 0.06 * (1 - light))
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()

    ctx.arc(cx, cy, radius - 0.4, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.set_line_width(0.8)
    ctx.stroke()

    capRadius = radius * 0.8
    ctx.arc(cx, cy + radius * 0.03, capRadius + 0.8, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.fill()
    cap = cairo.LinearGradient(cx, cy - capRadius, cx, cy + capRadius)
    cap.add_color_stop_rgba(0, *Hex(0x464a50))
    cap.add_color_stop_rgba(1, *Hex(0x222427))
    ctx.arc(cx, cy, capRadius, 0, 2 * math.pi)
    ctx.set_source(cap)
    ctx.fill()
    sheen = cairo.RadialGradient(cx, cy - capRadius * 0.9, 0, cx, cy - capRadius * 0.9,
                                 capRadius * 1.4)
    sheen.add_color_stop_rgba(0, 1, 1, 1, 0.10)
    sheen.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.arc(cx, cy, capRadius, 0, 2 * math.pi)
    ctx.set_source(sheen)
    ctx.fill()
    ctx.arc(cx, cy, capRadius - 0.35, math.pi * 1.1, math.pi * 1.9)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(0.7)
    ctx.stroke()

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    x0, y0 = Polar(cx, cy, radius * 0.3, angle)
    x1, y1 = Polar(cx, cy, radius * 0.93, angle)
    ctx.set_line_width(max(1.6, radius * 0.09))
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.move_to(x0, y0 + 0.5)
    ctx.line_to(x1, y1 + 0.5)
    ctx.stroke()
    ctx.set_line_width(max(1.3, radius * 0.075))
    ctx.set_source_rgba(*POINTER)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()


def DrawSwitch(ctx, cx, cy, on):
    """A bat-handle toggle switch on a round bezel; the lever points up when on."""
    shadow = cairo.RadialGradient(cx, cy + 1.5, 6, cx, cy + 1.5, 12.5)
    shadow.add_color_stop_rgba(0, 0, 0, 0, 0.5)
    shadow.add_color_stop_rgba(1, 0, 0, 0, 0.0)
    ctx.arc(cx, cy + 1.5, 12.5, 0, 2 * math.pi)
    ctx.set_source(shadow)
    ctx.fill()

    bezel = cairo.LinearGradient(cx, cy - 10, cx, cy + 10)
    bezel.add_color_stop_rgba(0, *Hex(0x8a8f97))
    bezel.add_color_stop_rgba(1, *Hex(0x2a2c30))
    ctx.arc(cx, cy, 10, 0, 2 * math.pi)
    ctx.set_source(bezel)
    ctx.fill()
    nut = cairo.LinearGradient(cx, cy - 7, cx, cy + 7)
    nut.add_color_stop_rgba(0, *Hex(0x3a3d42))
    nut.add_color_stop_rgba(1, *Hex(0x6b7078))
    for i in range(6):
        a = math.pi / 6 + i * math.pi / 3
        px, py = Polar(cx, cy, 7.6, a)
        if i == 0:
            ctx.move_to(px, py)
        else:
            ctx.line_to(px, py)
    ctx.close_path()
    ctx.set_source(nut)
    ctx.fill()
    ctx.arc(cx, cy, 4.0, 0, 2 * math.pi)
    ctx.set_source_rgba(*Hex(0x111214))
    ctx.fill()

    direction = -1.0 if on else 1.0
    tipY = cy + direction * 13.0
    baseHalf, tipHalf = 2.2, 3.4
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx - baseHalf, cy + 0.8)
    ctx.line_to(cx - tipHalf, tipY + 1.4)
    ctx.line_to(cx + tipHalf, tipY + 1.4)
    ctx.line_to(cx + baseHalf, cy + 0.8)
    ctx.close_path()
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.move_to(cx - baseHalf, cy)
    ctx.line_to(cx - tipHalf, tipY)
    ctx.line_to(cx + tipHalf, tipY)
    ctx.line_to(cx + baseHalf, cy)
    ctx.close_path()
    lever = cairo.LinearGradient(cx - tipHalf, 0, cx + tipHalf, 0)
    lever.add_color_stop_rgba(0, *Hex(0x70757d))
    lever.add_color_stop_rgba(0.4, *Hex(0xe4e6ea))
    lever.add_color_stop_rgba(1, *Hex(0x5d6168))
    ctx.set_source(lever)
    ctx.fill()
    ball = cairo.RadialGradient(cx - 1.2, tipY - 1.2, 0.3, cx, tipY, 3.6)
    ball.add_color_stop_rgba(0, *Hex(0xffffff))
    ball.add_color_stop_rgba(1, *Hex(0x7b8088))
    ctx.arc(cx, tipY, 3.6, 0, 2 * math.pi)
    ctx.set_source(ball)
    ctx.fill()

    ledX = cx + 16.0
    ctx.arc(ledX, cy, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.fill()
    ctx.arc(ledX, cy, 1.7, 0, 2 * math.pi)
    ctx.set_source_rgba(*(ACCENT if on else Hex(0x3a2a18)))
    ctx.fill()
    if on:
        glow = cairo.RadialGradient(ledX, cy, 0.5, ledX, cy, 6.0)
        glow.add_color_stop_rgba(0, *ACCENT[:3], 0.45)
        glow.add_color_stop_rgba(1, *ACCENT[:3], 0.0)
        ctx.arc(ledX, cy, 6.0, 0, 2 * math.pi)
        ctx.set_source(glow)
        ctx.fill()


def DrawFilmStrip(name):
    """The film strip of one image: its frames top to bottom, frame k at step k."""
    framePx, frames = STRIPS[name]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, framePx, framePx * frames)
    ctx = cairo.Context(surface)
    ctx.scale(IMAGE_SCALE, IMAGE_SCALE)
    half = framePx / IMAGE_SCALE / 2.0
    for k in range(frames):
        ctx.save()
        ctx.translate(0, k * framePx / IMAGE_SCALE)
        if name == "SW":
            DrawSwitch(ctx, half, half, k == 1)
        else:
            DrawKnob(ctx, half, half, KNOB_RADIUS[name], PointerAngle(k, frames))
        ctx.restore()
    surface.flush()
    return surface


# ---------------------------------------------------------------------------------------------


def ComposePreview(background, strips, path):
    """The background with every control at its default step, as the editor first opens."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, EDITOR_W * IMAGE_SCALE, EDITOR_H * IMAGE_SCALE)
    ctx = cairo.Context(surface)
    ctx.set_source_surface(background, 0, 0)
    ctx.paint()
    placed = [(s, x + dx, y, d) for (s, x, y, d) in LEFT_CONTROLS.values() for dx in (0, TWIN_OFFSET)]
    placed += list(CENTRE_CONTROLS.values())
    for strip, x, y, default in placed:
        framePx, _ = STRIPS[strip]
        ctx.save()
        ctx.rectangle(x * IMAGE_SCALE, y * IMAGE_SCALE, framePx, framePx)
        ctx.clip()
        ctx.set_source_surface(strips[strip], x * IMAGE_SCALE, (y * IMAGE_SCALE) - default * framePx)
        ctx.paint()
        ctx.restore()
    surface.write_to_png(path)


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws Pelmor's editor artwork.")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "plugin", "resources"))
    parser.add_argument("--preview", default=None)
    args = parser.parse_args()

    SetUpFonts()
    os.makedirs(args.out, exist_ok=True)
    background = DrawBackground()
    background.write_to_png(os.path.join(args.out, "BG@2x.png"))
    strips = {}
    for name in STRIPS:
        strips[name] = DrawFilmStrip(name)
        strips[name].write_to_png(os.path.join(args.out, name + "@2x.png"))
    if args.preview:
        ComposePreview(background, strips, args.preview)


if __name__ == "__main__":
    Main()

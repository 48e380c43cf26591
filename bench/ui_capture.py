#!/usr/bin/env python3
"""Screen-side timing for bench/ui-timing: clicks a point of the X display and
grabs a region of it as fast as XGetImage allows until the picture has not
changed for a settle window. Prints one JSON line: the time from the click to
the first frame of the settled picture, and the times of the frames that
changed. libX11 and libXtst are reached through ctypes (no Python packages)."""

import argparse
import ctypes
import ctypes.util
import json
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                             ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]


class Screen:
    def __init__(self):
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("ui_capture: cannot open the X display")
        self.root = x11.XDefaultRootWindow(self.display)

    def grab(self, x, y, w, h):
        image = x11.XGetImage(self.display, self.root, x, y, w, h, ALL_PLANES, ZPIXMAP)
        if not image:
            sys.exit("ui_capture: XGetImage failed")
        img = image.contents
        data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        x11.XFree(img.data)
        x11.XFree(image)
        return data

    def top_windows(self):
        """(name, x, y, w, h) of each viewable window at the top of the screen, bottom first."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not x11.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                              ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        for i in range(count.value):
            attributes = XWindowAttributes()
            if not x11.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes)):
                continue
            if attributes.map_state != IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            x11.XFetchName(self.display, children[i], ctypes.byref(name))
            text = name.value.decode("utf-8", "replace") if name.value else ""
            if name.value:
                x11.XFree(name)
            found.append((text, attributes.x, attributes.y, attributes.width, attributes.height))
        if children:
            x11.XFree(children)
        return found

    def click(self, x, y):
        x11.XWarpPointer(self.display, 0, self.root, 0, 0, 0, 0, x, y)
        x11.XSync(self.display, 0)
        time.sleep(0.05)  # the pointer rests on the button before it goes down
        xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        x11.XSync(self.display, 0)
        clicked = time.monotonic()
        xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        x11.XSync(self.display, 0)
        return clicked


def part_of(frame, region, part):
    """The bytes of `part` (x,y,w,h on the screen) within a frame of `region`."""
    stride = len(frame) // region[3]
    bpp = stride // region[2]
    x, y, w, h = part[0] - region[0], part[1] - region[1], part[2], part[3]
    return b"".join(frame[(y + r) * stride + x * bpp:(y + r) * stride + (x + w) * bpp] for r in range(h))


def watch(screen, region, since, settle, timeout, reference, parts):
    """Grabs until the picture has been the same for `settle` seconds after a
    change from `reference`. Returns (settled time or None, changes as
    (time, names of the parts that changed), grab count)."""
    previous = reference
    changes = []
    grabs = 0
    while True:
        frame = screen.grab(*region)
        now = time.monotonic()
        grabs += 1
        if frame != previous:
            changed = [name for name, part in parts.items()
                       if part_of(frame, region, part) != part_of(previous, region, part)]
            changes.append((now - since, changed, frame))
            previous = frame
        if changes and now - since - changes[-1][0] >= settle:
            return changes[-1][0], changes, grabs
        if now - since > timeout:
            return None, changes, grabs


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--region", help="x,y,w,h of the part of the screen that changes")
    p.add_argument("--find-window", action="store_true",
                   help="wait for a window on screen (not Wine's tray) and print its x,y,w,h")
    p.add_argument("--click", help="x,y to click; without it only the frame rate is measured, "
                   "empty: only --wait-stable")
    p.add_argument("--settle", type=float, default=0.3)
    p.add_argument("--timeout", type=float, default=15.0)
    p.add_argument("--wait-stable", type=float, default=0.0,
                   help="before clicking, wait until the region has been unchanged this long")
    p.add_argument("--save", help="folder to keep each changed frame in, as raw BGRA bytes "
                   "(NNNN-ms.bgra; `convert -size WxH -depth 8 bgra:FILE out.png` shows it)")
    p.add_argument("--part", action="append", default=[],
                   help="name=x,y,w,h: name the parts of the region each changed frame touches")
    args = p.parse_args()
    if args.find_window:
        screen = Screen()
        start = time.monotonic()
        while time.monotonic() - start < args.timeout:
            for name, x, y, w, h in screen.top_windows():
                if name != "Wine System Tray" and w > 1 and h > 1:
                    print("%d,%d,%d,%d" % (x, y, w, h))
                    return
            time.sleep(0.05)
        sys.exit("ui_capture: no window came on screen")
    if not args.region:
        p.error("--region is needed")
    region = [int(v) for v in args.region.split(",")]
    parts = {}
    for text in args.part:
        name, box = text.split("=", 1)
        parts[name] = [int(v) for v in box.split(",")]
    screen = Screen()

    if args.wait_stable > 0:
        start = time.monotonic()
        last = screen.grab(*region)
        still_since = start
        while time.monotonic() - still_since < args.wait_stable:
            if time.monotonic() - start > args.timeout:
                sys.exit("ui_capture: the screen never came to rest before the click")
            frame = screen.grab(*region)
            if frame != last:
                last, still_since = frame, time.monotonic()

    if args.click == "":
        return  # only the wait for rest was asked
    if args.click is None:
        start = time.monotonic()
        n = 0
        while time.monotonic() - start < 1.0:
            screen.grab(*region)
            n += 1
        print(json.dumps({"grab_ms": 1000.0 * (time.monotonic() - start) / n}))
        return

    cx, cy = (int(v) for v in args.click.split(","))
    reference = screen.grab(*region)
    clicked = screen.click(cx, cy)
    settled, changes, grabs = watch(screen, region, clicked, args.settle, args.timeout, reference, parts)
    elapsed = time.monotonic() - clicked
    if args.save:
        for c, _, frame in changes:
            with open("%s/%04d-ms.bgra" % (args.save, round(1000.0 * c)), "wb") as f:
                f.write(frame)
    print(json.dumps({
        "settled_ms": None if settled is None else round(1000.0 * settled, 1),
        "change_ms": [round(1000.0 * c, 1) for c, _, _ in changes],
        "changed_parts": [names for _, names, _ in changes] if parts else None,
        "grab_ms": round(1000.0 * elapsed / max(grabs, 1), 2),
        "click_wall": time.time() - (time.monotonic() - clicked),
    }))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Packs the web build for serving: build-web/src/app -> build-web/site.

Content-hashed names for the game's files (an update never pairs an old prowl.js with
a new prowl.wasm), the icons drawn by web_icons.py, the manifest, a service worker
that caches this version's files, and gzip (and brotli, where the brotli tool is
installed) copies beside every file worth compressing.
  web_pack.py BUILD_APP_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_icons  # noqa: E402

THEME = "#1b0e07"


def hashed(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"


def main(src, site):
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    files = {}  # plain name -> {"name": hashed name, "size": bytes}

    def put(name, data, hash_it=True):
        out = hashed(name, data) if hash_it else name
        with open(os.path.join(site, out), "wb") as f:
            f.write(data)
        files[name] = {"name": out, "size": len(data)}
        return out

    for name in ("prowl.js", "prowl.wasm", "prowl.data"):
        with open(os.path.join(src, name), "rb") as f:
            put(name, f.read())
    for size in (192, 512):
        put(f"icon-{size}.png", web_icons.png(size))

    manifest = {
        "name": "Prowl",
        "short_name": "Prowl",
        "description": "Hunt the savanna as a wild cat.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": THEME,
        "background_color": THEME,
        "icons": [{"src": files[f"icon-{s}.png"]["name"], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                  for s in (192, 512)],
    }
    put("manifest.webmanifest", json.dumps(manifest, indent=1).encode(), hash_it=False)

    with open(os.path.join(src, "index.html"), encoding="utf-8") as f:
        page = f.read()
    game = {k: v for k, v in files.items() if k.startswith("prowl.")}
    marker = "/*PROWL_FILES*/null"
    if marker not in page:
        sys.exit("web_pack.py: index.html has no " + marker)
    page = page.replace(marker, json.dumps(game))
    page = page.replace('href="icon-192.png"', f'href="{files["icon-192.png"]["name"]}"')
    put("index.html", page.encode(), hash_it=False)

    version = hashlib.sha256("".join(sorted(v["name"] for v in files.values())).encode()).hexdigest()[:12]
    cached = ["./"] + sorted(v["name"] for k, v in files.items() if k != "index.html")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("/*PROWL_VERSION*/''", json.dumps(version)).replace("/*PROWL_CACHED*/[]", json.dumps(cached))
    put("sw.js", worker.encode(), hash_it=False)

    have_brotli = shutil.which("brotli") is not None
    for v in files.values():
        path = os.path.join(site, v["name"])
        if v["name"].endswith(".png"):
            continue  # already compressed
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
        if have_brotli:
            subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)
    with open(os.path.join(site, "files.json"), "w", encoding="utf-8") as f:
        json.dump({"version": version, "files": files, "brotli": have_brotli}, f, indent=1)
    print(f"prowl-web: packed version {version} into {site}" + ("" if have_brotli else " (no brotli tool: gzip only)"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])

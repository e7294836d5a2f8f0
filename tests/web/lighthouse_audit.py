#!/usr/bin/python3
"""The web's own audit of the site: Lighthouse, installed from npm into NODE_DIR when it is not
there yet, run against the site served on 127.0.0.1 (nothing else is asked of the network) in
headless Chromium, on its mobile and its desktop settings. Accessibility and best practices
must score 1 and performance at least 0.95 on both. Text compression and cache lifetimes are
the host's business, not the site's, and are left out.
    lighthouse_audit.py SITE_DIR NODE_DIR
Writes each report as NODE_DIR/reports/<setting>.json and prints the scores."""

import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import browser  # noqa: E402

# 13 needs a newer Node than Debian's; later lock files of 12 are refused by npm here.
LIGHTHOUSE = "lighthouse@12.2.3"
CATEGORIES = ("performance", "accessibility", "best-practices")
MINIMUM = {"performance": 0.95, "accessibility": 1, "best-practices": 1}
HOST_AUDITS = ("uses-text-compression", "uses-long-cache-ttl")


def install(node_dir):
    cli = os.path.join(node_dir, "node_modules", "lighthouse", "cli", "index.js")
    package = os.path.join(node_dir, "node_modules", "lighthouse", "package.json")
    if os.path.exists(package):
        with open(package) as f:
            if json.load(f)["version"] == LIGHTHOUSE.split("@")[1]:
                return cli
    if not shutil.which("npm"):
        sys.exit("lighthouse_audit: no npm on PATH (it comes with Node.js)")
    os.makedirs(node_dir, exist_ok=True)
    subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--no-save", "--prefix", node_dir,
                    LIGHTHOUSE], check=True, stdout=subprocess.DEVNULL)
    return cli


def audit(cli, url, setting, report):
    command = ["node", cli, url, "--output=json", f"--output-path={report}", "--quiet",
               "--only-categories=" + ",".join(CATEGORIES),
               "--skip-audits=" + ",".join(HOST_AUDITS),
               "--chrome-flags=--headless=new --disable-gpu --no-first-run"
               + (" --no-sandbox" if hasattr(os, "geteuid") and os.geteuid() == 0 else "")]
    if setting == "desktop":
        command.append("--preset=desktop")
    env = dict(os.environ, CHROME_PATH=browser.find_chromium())
    subprocess.run(command, check=True, env=env, timeout=300)
    with open(report) as f:
        result = json.load(f)
    scores = {c: result["categories"][c]["score"] for c in CATEGORIES}
    failed = []
    for category, score in scores.items():
        if score is None or score < MINIMUM[category]:
            weak = [f"{r['id']} {result['audits'][r['id']]['score']}"
                    for r in result["categories"][category]["auditRefs"]
                    if r["weight"] > 0 and (result["audits"][r["id"]]["score"] or 0) < 1]
            failed.append(f"{setting} {category} {score} < {MINIMUM[category]} ({', '.join(weak)})")
    return scores, failed


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, node_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    cli = install(node_dir)
    reports = os.path.join(node_dir, "reports")
    os.makedirs(reports, exist_ok=True)
    server = browser.Server(site)
    failed = []
    try:
        for setting in ("mobile", "desktop"):
            scores, bad = audit(cli, server.url(), setting, os.path.join(reports, setting + ".json"))
            print(f"lighthouse {setting}: " + ", ".join(f"{c} {s}" for c, s in scores.items()), flush=True)
            failed += bad
    finally:
        server.close()
    if failed:
        print("lighthouse: " + "; ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

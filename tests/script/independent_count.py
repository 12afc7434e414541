#!/usr/bin/env python3
"""Counts the script per speaker a second way, for checking orvane-scan --script-summary.

It reads the scenario files with regular expressions instead of the scanner's tag cutter:
a tag is a bracket whose quoted values may hold brackets, comments and [iscript]/[macro]/[html]
bodies are skipped by their opening and closing lines, a "#name" line names the speaker until
"#" alone, another name or [p], and each line's text outside the tags is one spoken line.
Characters are grapheme clusters as the regex module's \X finds them (Unicode's own rules, not
the scanner's utf8proc). A sound on a voice folder ("voice/" in its storage) or a [voice] tag belongs to the
next text shown. It prints the same tab-separated table as --script-summary.

Usage: independent_count.py PROJECT_ROOT   (the folder that holds scenario)
"""
import os
import re
import sys

import regex

TAG = re.compile(r'\[(?:"[^"]*"|\'[^\']*\'|`[^`]*`|[^\]"\'`])*\]')
ATTR = re.compile(r'(\w+)\s*=\s*(?:"([^"]*)"|\'([^\']*)\'|([^\s\]]+))')
BLANKS = " \t\r\n\u3000\u00a0\ufeff"
GRAPHEME = regex.compile(r"\X", regex.DOTALL)


def attrs(tag):
    return {m.group(1).lower(): next(g for g in m.groups()[1:] if g is not None) for m in ATTR.finditer(tag)}


def tag_name(tag):
    return tag[1:-1].strip().split()[0] if tag[1:-1].strip() else ""


def files_of(root):
    top, nested = [], []
    scenario = os.path.join(root, "scenario")
    for name in sorted(os.listdir(scenario)):
        if name.lower().endswith(".ks") and os.path.isfile(os.path.join(scenario, name)):
            top.append("scenario/" + name)
    for base in ("scenario", os.path.join("others", "plugin")):
        for folder, _, names in os.walk(os.path.join(root, base)):
            rel = os.path.relpath(folder, root).replace(os.sep, "/")
            if rel == "scenario":
                continue
            nested += [rel + "/" + n for n in names if n.lower().endswith(".ks")]
    return top + sorted(nested)


def read(root, rel, out, charas):
    with open(os.path.join(root, rel), "rb") as f:
        text = f.read().decode("utf-8", errors="replace")
    text = text.lstrip("\ufeff")
    speaker, pending, hidden, comment = "", [], None, False
    for number, line in enumerate(text.replace("\r\n", "\n").split("\n"), 1):
        s = line.strip(BLANKS)
        if comment:
            comment = "*/" not in s
            continue
        if s.startswith(";"):
            continue
        if s.startswith("/*"):
            comment = "*/" not in s
            continue
        if hidden:
            if "[end" + hidden in s or "@end" + hidden in s:
                hidden = None
            continue
        if not s or s.startswith("*"):
            continue
        if s.startswith("#"):
            speaker = s[1:].split(":")[0].strip(BLANKS)
            continue
        if s.startswith("@"):
            s = "[" + s[1:] + "]"
        if s.startswith("_"):
            s = s[1:]
        shown, had_text = "", False
        pos = 0
        for m in TAG.finditer(s):
            piece = s[pos:m.start()]
            pos = m.end()
            if piece.strip(BLANKS):
                had_text = True
            shown += piece
            name, tag = tag_name(m.group(0)), m.group(0)
            if name == "p":
                if had_text and speaker:
                    out.append((rel, number, speaker, shown.strip(BLANKS), list(pending)))
                if had_text:
                    pending = []
                speaker, shown, had_text = "", "", False
            elif name in ("iscript", "macro", "html"):
                hidden = {"iscript": "script", "macro": "macro", "html": "html"}[name]
                break
            elif name == "chara_new":
                a = attrs(tag)
                charas.setdefault(a.get("name", ""), a.get("jname") or a.get("name", ""))
            elif name == "chara_ptext":
                if had_text and speaker:
                    out.append((rel, number, speaker, shown.strip(BLANKS), list(pending)))
                    pending = []
                speaker, shown, had_text = attrs(tag).get("name", "").strip(BLANKS), "", False
            elif name in ("playse", "voice"):
                storage = attrs(tag).get("storage", "")
                if name == "voice" or "voice/" in storage:
                    pending.append(storage)
        else:
            shown += s[pos:]
            if s[pos:].strip(BLANKS):
                had_text = True
        if had_text:
            if speaker:
                out.append((rel, number, speaker, shown.strip(BLANKS), list(pending)))
            pending = []


def main():
    root = sys.argv[1]
    if not os.path.isdir(os.path.join(root, "scenario")) and os.path.isdir(os.path.join(root, "data", "scenario")):
        root = os.path.join(root, "data")
    lines, charas = [], {}
    files = files_of(root)
    for rel in files:
        read(root, rel, lines, charas)
    by_jname = {j: n for n, j in charas.items()}
    table = {}
    for rel, _, speaker, text, voices in lines:
        name = speaker if speaker in charas else by_jname.get(speaker, "")
        shown = charas[name] if name else speaker
        row = table.setdefault(shown, {"chara": name, "lines": 0, "chars": 0, "files": set(), "voices": 0, "unvoiced": 0})
        row["lines"] += 1
        row["chars"] += len(GRAPHEME.findall(re.sub(r"\\(.)", r"\1", text)))
        row["files"].add(rel)
        row["voices"] += len(voices)
        row["unvoiced"] += not voices
    print("話者\tキャラクター名\t台詞数\t文字数\tファイル数\tボイス数\tボイスなし")
    order = sorted(table.items(), key=lambda kv: (-kv[1]["chars"], -kv[1]["lines"], kv[0].encode("utf-8")))
    for shown, r in order:
        print(f"{shown}\t{r['chara']}\t{r['lines']}\t{r['chars']}\t{len(r['files'])}\t{r['voices']}\t{r['unvoiced']}")
    print(f"合計\t\t{len(lines)}\t{sum(r['chars'] for r in table.values())}\t{len(files)}\t"
          f"{sum(r['voices'] for r in table.values())}\t")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the development set of stop names and their published readings.

Usage: readings-devset.py [-o OUT.csv] ID=FEED [ID=FEED ...]

Each FEED is a GTFS-JP feed, as a folder or a .zip (the files may sit one folder deep),
and ID the short source id written beside its names. From each feed the `ja-Hrkt` rows of
translations.txt that translate a stop name are taken, in either layout of that file:
the older `trans_id,lang,translation` (trans_id is the Japanese text) and the newer
`table_name,field_name,language,translation,record_id,record_sub_id,field_value`.

The output (UTF-8, header `name,reading,source`) holds one line for each distinct pair of
name and reading, in the order the feeds are given. A pair found in several feeds is
credited to the first; readings that differ only in script (hiragana, katakana,
half-width) or in spaces and ・ count as one, spelt as the first feed spells it. Names and
readings are written exactly as the feed has them (only spaces around a reading are
trimmed). A row is left out when its reading is empty, equal to the name's English
translation, romaji, holds a kanji (the name copied in place of its reading), or mixes
Latin letters or digits into the kana (a partial reading). What each step removed, and how
many names show each feature the reading rules care about, is printed on standard error.

Standard library only, so it runs anywhere python3 does.
"""
import argparse
import collections
import csv
import io
import os
import re
import sys
import unicodedata
import zipfile

KANJI = r"\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff々〆"
KANA = re.compile(r"[\u3041-\u309f\u30a0-\u30ff\uff66-\uff9f]")
HAS_KANJI = re.compile(f"[{KANJI}]")
LATIN_OR_DIGIT = re.compile(r"[A-Za-z0-9\uff10-\uff19\uff21-\uff3a\uff41-\uff5a]")

# Features of stop names that the reading rules handle, counted over the distinct names.
BRACKETS = "()（）[]［］〔〕【】<>＜＞"
QUALIFIER = re.compile(r"[(（\[［〔【<＜].*?[)）\]］〕】>＞]")
FEATURES = [
    ("前", lambda n, r: "前" in n),
    ("前 before a bracket", lambda n, r: re.search(r"前\s*[(（\[［〔【<＜]", n) is not None),
    ("ヶ/ケ/ヵ between kanji", lambda n, r: re.search(f"[{KANJI}][ヶケヵ][{KANJI}]", n) is not None),
    ("counter 丁目/番/号/条 after a number",
     lambda n, r: re.search(r"[0-9０-９一二三四五六七八九十百]+(丁目|番|号|条)", n) is not None),
    ("町", lambda n, r: "町" in n),
    ("通 last", lambda n, r: QUALIFIER.sub("", n).rstrip().endswith("通")),
    ("通り last", lambda n, r: QUALIFIER.sub("", n).rstrip().endswith("通り")),
    ("bracketed qualifier", lambda n, r: any(b in n for b in BRACKETS)),
    ("は or へ in a hiragana reading", lambda n, r: re.search(r"[はへ]", r) is not None),
    ("は or へ in a hiragana reading, not first", lambda n, r: re.search(r"[はへ]", r[1:]) is not None),
]


def open_feed(path):
    """Returns a function giving the text of a member file of the feed, or None."""
    if os.path.isdir(path):
        members = {}
        for root, _, files in os.walk(path):
            for f in files:
                members.setdefault(f.lower(), os.path.join(root, f))
        return lambda name: decode(open(members[name], "rb").read()) if name in members else None
    archive = zipfile.ZipFile(path)
    members = {}
    for info in archive.infolist():
        if not info.is_dir():
            members.setdefault(os.path.basename(info.filename).lower(), info.filename)
    return lambda name: decode(archive.read(members[name])) if name in members else None


def decode(data):
    try:
        return data.decode("utf-8-sig")
    except UnicodeDecodeError:
        return data.decode("cp932")


def table(text):
    rows = csv.reader(io.StringIO(text))
    header = [h.strip().lstrip("\ufeff").lower() for h in next(rows, [])]
    return [dict(zip(header, row)) for row in rows if any(cell.strip() for cell in row)]


def stop_translations(read):
    """Yields (name, language, translation) for every translation of a stop name."""
    stops = {row.get("stop_id", ""): row.get("stop_name", "") for row in table(read("stops.txt") or "")}
    names = set(stops.values())
    rows = table(read("translations.txt") or "")
    if rows and "trans_id" in rows[0]:
        # Older layout: the key is the Japanese text itself, sometimes an id with a `ja` row.
        japanese = {r["trans_id"]: r.get("translation", "") for r in rows if r.get("lang", "").strip() == "ja"}
        for r in rows:
            key = r["trans_id"]
            name = key if key in names else japanese.get(key)
            yield (name if name in names else None), r.get("lang", "").strip(), r.get("translation", "")
    else:
        for r in rows:
            if r.get("table_name", "").strip() not in ("stops", "stops.txt") or r.get("field_name", "").strip() != "stop_name":
                continue
            record = r.get("record_id", "").strip()
            name = stops.get(record) if record else r.get("field_value")
            yield (name if name in names else None), r.get("language", "").strip(), r.get("translation", "")


def why_not_a_reading(reading, english):
    if not reading:
        return "empty"
    if reading.casefold() in english:
        return "equal to the English translation"
    if not KANA.search(reading):
        return "romaji or no kana"
    if HAS_KANJI.search(reading):
        return "holds a kanji"
    if LATIN_OR_DIGIT.search(reading):
        return "Latin letters or digits among the kana"
    return None


def same_reading_key(reading):
    """Readings that differ only in script (hiragana, katakana, half-width), spaces or ・
    are one reading: the first feed's spelling of it is kept."""
    text = unicodedata.normalize("NFKC", reading)
    text = "".join(chr(ord(c) + 0x60) if "\u3041" <= c <= "\u3096" else c for c in text)
    return re.sub(r"[\s・]", "", text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-o", "--output", help="CSV to write (standard output if not given)")
    parser.add_argument("feeds", nargs="+", metavar="ID=FEED")
    args = parser.parse_args()

    pairs = {}
    report = []
    for spec in args.feeds:
        source, sep, path = spec.partition("=")
        if not sep or not source or not path:
            parser.error(f"not ID=FEED: {spec}")
        try:
            translations = list(stop_translations(open_feed(path)))
        except (OSError, zipfile.BadZipFile, UnicodeDecodeError, csv.Error) as error:
            sys.exit(f"{path}: cannot be read as a feed ({error})")
        english = collections.defaultdict(set)
        for name, language, text in translations:
            if name is not None and language.lower().startswith("en"):
                english[name].add(text.strip().casefold())
        counts = collections.Counter()
        for name, language, text in translations:
            if language.lower() != "ja-hrkt":
                if language.lower().startswith("ja-h"):
                    counts[f"misspelt language {language} (not read)"] += 1
                continue
            counts["ja-Hrkt rows"] += 1
            if name is None:
                counts["not a stop name of the feed"] += 1
                continue
            reading = text.strip()
            reason = why_not_a_reading(reading, english[name])
            if reason:
                counts[reason] += 1
                continue
            key = (name, same_reading_key(reading))
            if key in pairs:
                counts["already listed"] += 1
                continue
            pairs[key] = (reading, source)
            counts["kept"] += 1
        report.append((source, counts))

    text = io.StringIO()
    writer = csv.writer(text, lineterminator="\n")
    writer.writerow(["name", "reading", "source"])
    for (name, _), (reading, source) in pairs.items():
        writer.writerow([name, reading, source])
    if args.output:
        # Written beside the old list and moved over it, so a failed run leaves that whole.
        partial = args.output + ".partial"
        with open(partial, "w", encoding="utf-8", newline="") as out:
            out.write(text.getvalue())
            out.flush()
            os.fsync(out.fileno())
        os.replace(partial, args.output)
    else:
        sys.stdout.write(text.getvalue())

    total = collections.Counter()
    for source, counts in report:
        total.update(counts)
        print(f"{source}: " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())), file=sys.stderr)
    print("all: " + ", ".join(f"{k} {v}" for k, v in sorted(total.items())), file=sys.stderr)
    names = collections.defaultdict(list)
    for (name, _), (reading, _) in pairs.items():
        names[name].append(reading)
    print(f"{len(pairs)} pairs, {len(names)} distinct names, "
          f"{sum(len(r) > 1 for r in names.values())} names with more than one reading", file=sys.stderr)
    for label, test in FEATURES:
        hits = sum(any(test(n, r) for r in readings) for n, readings in names.items())
        print(f"  {label}: {hits} names", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Generates the request catalogue's stored data from the qbXML SDK's sample message files.

Writes <out>/templates/<id>.xml (the 235 request and modify templates) and <out>/tagcontrol.kor
(the tag control file). Run from the repository root:

    python3 tools/catalogue/gen_catalogue.py --reference ../shared/qbxml-reference \\
        --out suite/catalogue/data

Other modes:
    --reference DIR --compare DATA   regenerate into a temporary folder and compare byte for byte
                                     with DATA (exit 77 when DIR does not exist)
    --check DATA                     validate the stored data (needs no sample files)

How the versions without a sample file are derived is described in qbxmlref.py; the rows the
sample files do not hold are listed in tagcontrol.py.
"""
import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKIPPED = 77


def generate(reference_dir, out_dir):
    from qbxmlref import Reference
    from tables import templates
    from tagcontrol import build_rows, control_text
    from templates import template_text

    reference = Reference(reference_dir)
    folder = os.path.join(out_dir, 'templates')
    os.makedirs(folder, exist_ok=True)
    for tid, element, version in templates():
        request = reference.message(version, element)
        if request is None:
            raise SystemExit('no %s in the %s messages' % (element, version))
        _write(os.path.join(folder, '%d.xml' % tid), template_text(tid, version, request))
    _write(os.path.join(out_dir, 'tagcontrol.kor'), control_text(build_rows(reference)))


def _write(path, text):
    data = text.encode('ascii')
    temp = path + '.tmp'
    with open(temp, 'wb') as f:
        f.write(data)
    os.replace(temp, path)


def _files(folder):
    out = set()
    for root, _, names in os.walk(folder):
        for name in names:
            out.add(os.path.relpath(os.path.join(root, name), folder))
    return out


def compare(reference_dir, data_dir):
    if not os.path.isdir(reference_dir):
        print('sample files not present: %s' % reference_dir)
        return SKIPPED
    with tempfile.TemporaryDirectory() as temp:
        generate(reference_dir, temp)
        fresh, stored = _files(temp), _files(data_dir)
        problems = ['missing from the stored data: %s' % n for n in sorted(fresh - stored)]
        problems += ['not made by the generator: %s' % n for n in sorted(stored - fresh)]
        problems += ['differs: %s' % n for n in sorted(fresh & stored)
                     if not filecmp.cmp(os.path.join(temp, n), os.path.join(data_dir, n), shallow=False)]
    for p in problems:
        print(p)
    print('%d files compared, %d problems' % (len(fresh), len(problems)))
    return 1 if problems else 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--reference', help='folder of the SDK sample message files')
    parser.add_argument('--out', help='folder to write the data into')
    parser.add_argument('--compare', help='stored data folder to compare a fresh generation with')
    parser.add_argument('--check', help='stored data folder to validate')
    args = parser.parse_args(argv)
    if args.check:
        from check import check
        return check(args.check)
    if args.reference and args.compare:
        return compare(args.reference, args.compare)
    if args.reference and args.out:
        generate(args.reference, args.out)
        return 0
    parser.error('give --reference with --out or --compare, or --check')


if __name__ == '__main__':
    sys.exit(main())

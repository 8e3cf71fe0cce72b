"""One case of a test that runs a script: its exit code and the texts its output must hold."""


def check_run(name, run, code, texts):
    """Prints "ok" or "FAIL" with the reasons for the finished run (a subprocess.CompletedProcess
    with text output); True when the run ended with `code` and its standard output holds every
    text."""
    problems = []
    if run.returncode != code:
        problems.append(f"exit code {run.returncode}, expected {code}")
    problems += [f"no {t!r} in the output" for t in texts if t not in run.stdout]
    if problems:
        print(f"FAIL {name}: {'; '.join(problems)}\n--- output\n{run.stdout}{run.stderr}")
        return False
    print(f"ok   {name}")
    return True


def run_tree_cases(script, scratch, cases):
    """Runs `script` on one made-up source tree per case and checks each run with check_run.
    `cases` are (name, {relative path: text}, exit code, texts); the tree is written afresh in
    `scratch` for each case and removed at the end. Returns the exit code for the whole test."""
    import os
    import shutil
    import subprocess
    import sys

    failures = 0
    for name, files, code, texts in cases:
        shutil.rmtree(scratch, ignore_errors=True)
        for rel, text in files.items():
            path = os.path.join(scratch, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, script, scratch], capture_output=True, text=True)
        failures += not check_run(name, run, code, texts)
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failures else 0

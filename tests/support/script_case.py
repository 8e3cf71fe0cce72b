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

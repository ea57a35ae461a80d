"""Starts the launcher and reads it over the accessibility bus, as a screen
reader does, while driving it with the keyboard alone (xdotool).

    check_atspi.py <cms-tovix> <work dir>

Run by run_atspi.sh on a private X screen and session bus. Prints a PASS or
FAIL line per check and exits with the number of failures.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LAUNCHER, WORK = sys.argv[1], sys.argv[2]
RECEIVED = os.path.join(WORK, "received")
failures = 0

# The main window's controls in tab order: the designed order of the 38
# buttons, then the pictures that can be pressed and the nickname links.
TAB_ORDER = [
    "Форум", "Фото", "Новости", "Поиск", "Статьи", "Пользователи", "Шаблоны Tovix CMS",
    "Платные дополнения", "Каталог файлов", "Чат", "Главная", "Мой профиль",
    "Личные сообщения", "Вход", "Докума", "CMS Tovix 1.1.8", "CMS Tovix 1.1.8beta",
    "CMS Tovix 1.1.6", "CMS Tovix 1.1.4", "CMS Tovix 1.1 Beta", "CMS Tovix 1.1.2",
    "CMS Tovix 1.1.3", "Скачать", "CMS Tovix 1.0 Beta", "CMS Tovix 0.9.93", "CMS Tovix 0.9.91",
    "CMS Tovix 0.9.9", "Регистрация", "Tovix CMS в VK", "Наша кнопка", "Новости RSS",
    "Статьи RSS", "Загрузки RSS", "Заказать рекламу", "Последние сообщен.",
    "Что такое Tovix?", "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", "Выход",
    "Логотип CMS Tovix", "Поддержите разработчиков", "Спасибо!", "Tremko", "KEF7",
]

# Window, the control that opens it and the window that control is on.
WINDOWS = [
    ("Наша кнопка", "Наша кнопка", "CMS Tovix"),
    ("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", "CMS Tovix"),
    ("Что такое Tovix?", "Что такое Tovix?", "CMS Tovix"),
    ("Безопасность", "Безопасность", "Что такое Tovix?"),
    ("Скорость", "Скорость", "Что такое Tovix?"),
    ("Управление", "Управление", "Что такое Tovix?"),
    ("Высокие технологии", "Высокие технологии", "Что такое Tovix?"),
    ("Темизация", "Темизация", "Что такое Tovix?"),
    ("Поисковая оптимизация", "Поисковая оптимизация", "Что такое Tovix?"),
]

WINDOW_MENU = ["Восстановить", "Переместить", "Размер", "Свернуть", "Развернуть", "Закрыть"]

# A caption bar is a title bar; Qt's AT-SPI bridge gives that role the
# generic AT-SPI role "text" and says "title bar" (translated) as its name.
TITLE_BAR_NAMES = ("title bar", "строка заголовка")


def report(ok, what):
    global failures
    print(("PASS: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def wait_for(probe, seconds=10.0):
    """The first true value of probe() within the time, or None."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # an object went away while it was read
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def window_id(title):
    ids = xdotool("search", "--onlyvisible", "--name", "^%s$" % re.escape(title)).split()
    return ids[0] if ids else None


def keys_to(window, *keys):
    """Keys typed on one window, made the active one first."""
    xdotool("windowactivate", "--sync", window)
    if keys:
        xdotool("key", "--delay", "30", *keys)
    time.sleep(0.2)





def keys(*keys):
    """Keys typed as on the keyboard, to whatever has the keyboard."""
    xdotool("key", *keys)
    time.sleep(0.2)


def received():
    try:
        with open(RECEIVED, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def forget_received():
    time.sleep(0.5)  # nothing more may arrive
    if os.path.exists(RECEIVED):
        os.remove(RECEIVED)


def children(acc):
    return [c for c in acc if c is not None]


def descendants(acc):
    found = []
    for child in children(acc):
        found.append(child)
        found.extend(descendants(child))
    return found


def has_state(acc, state):
    return acc.getState().contains(state)


def actions(acc):
    if "Action" not in pyatspi.utils.listInterfaces(acc):
        return []
    action = acc.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise AssertionError("%s has no Press action" % acc.name)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "cms-tovix":
            return app
    return None


def frame(app, name, role=pyatspi.ROLE_FRAME):
    """The shown top-level object of `role` called `name`."""
    for window in children(app):
        if window.name == name and window.getRole() == role and \
                has_state(window, pyatspi.STATE_SHOWING):
            return window
    return None


def control(window, name, role=None):
    for acc in descendants(window):
        if acc.name == name and (role is None or acc.getRole() == role):
            return acc
    return None


def focused(window):
    for acc in descendants(window):
        if has_state(acc, pyatspi.STATE_FOCUSED):
            return acc
    return None


def check_title_bar(window, title):
    bars = [c for c in children(window) if c.getLocalizedRoleName() in TITLE_BAR_NAMES]
    if not report(len(bars) == 1, "%s: one title bar (%s)" % (
            title, [c.getLocalizedRoleName() for c in children(window)])):
        return None
    bar = bars[0]
    report(bar.name == title, "%s: the title bar is named %r (%r)" % (title, title, bar.name))
    shown = [b for b in children(bar) if has_state(b, pyatspi.STATE_SHOWING)]
    names = [b.name for b in shown]
    pressable = all(b.getRole() == pyatspi.ROLE_PUSH_BUTTON and "Press" in actions(b)
                    for b in shown)
    report(names[-1:] == ["Закрыть"] and names[:-1] in ([], ["Свернуть", "Развернуть"]) and
           pressable, "%s: title bar push buttons %s can be pressed" % (title, names))
    return bar


def check_main_window(app):
    main = wait_for(lambda: frame(app, "CMS Tovix"))
    if not report(main is not None, "the main window is a frame named CMS Tovix"):
        return None
    bar = check_title_bar(main, "CMS Tovix")

    # The controls in the client area, not the caption bar's.
    controls = [c for area in children(main) if area.getLocalizedRoleName() not in TITLE_BAR_NAMES
                for c in descendants(area) if c.name in TAB_ORDER]
    roles = {c.name: c.getRole() for c in controls}
    buttons = [n for n, r in roles.items() if r == pyatspi.ROLE_PUSH_BUTTON]
    report(len(buttons) == 38, "38 push buttons (%d)" % len(buttons))
    pictures = [n for n, r in roles.items() if r == pyatspi.ROLE_IMAGE]
    report(sorted(pictures) == sorted(TAB_ORDER[38:41]), "pictures %s" % pictures)
    links = [n for n, r in roles.items() if r == pyatspi.ROLE_LINK]
    report(links == ["Tremko", "KEF7"], "links %s" % links)
    undescribed = [c.name for c in controls
                   if not re.search("[а-яё]{4,}", c.description) or
                   c.description.startswith("http") or "Press" not in actions(c)]
    report(not undescribed, "every button, picture and link can be pressed and says in Russian "
           "what it opens%s" % (": not %s" % undescribed if undescribed else ""))

    # Maximised and restored through the title bar.
    if bar is not None:
        maximize = control(bar, "Развернуть")
        press(maximize)
        report(wait_for(lambda: maximize.name == "Восстановить"),
               "pressing Развернуть maximises: the button is now Восстановить")
        press(maximize)
        report(wait_for(lambda: maximize.name == "Развернуть"),
               "pressing Восстановить restores: the button is Развернуть again")
    return main


def check_tab_path(main, main_id):
    first = wait_for(lambda: focused(main))
    report(first is not None and first.name == "Форум", "the focus starts on Форум")
    path = []
    for _ in range(len(TAB_ORDER)):
        before = focused(main)
        keys_to(main_id, "Tab")
        now = wait_for(lambda: (lambda f: f if f is not None and f != before else None)(
            focused(main)), 3)
        path.append(now.name if now is not None else None)
    report(path == TAB_ORDER[1:] + ["Форум"],
           "Tab goes through the buttons, then the pictures and links, then back to Форум" +
           ("" if path == TAB_ORDER[1:] + ["Форум"] else ": %s" % path))
    report(not received(), "Tab opens nothing")

    # Enter and space press a picture and a link.
    for name, key, address in (("Логотип CMS Tovix", "Return", "http://tovix-cms.ru"),
                               ("KEF7", "space", "http://tovix-cms.ru/users/info/274/")):
        target = control(main, name)
        target.queryComponent().grabFocus()
        wait_for(lambda: has_state(target, pyatspi.STATE_FOCUSED), 3)
        keys_to(main_id, key)
        wait_for(received, 5)
        report(received() == [address], "%s on %s opens %s (%s)" % (key, name, address,
                                                                    received()))
        forget_received()

    # Esc on the main window is still its cancel key.
    keys_to(main_id, "Escape")
    wait_for(received, 5)
    report(received() == ["http://tovix-cms.ru/chat/"], "Esc on the main window opens the chat")
    forget_received()


def check_message_box(app, main, main_id):
    thanks = control(main, "Спасибо!")
    thanks.queryComponent().grabFocus()
    wait_for(lambda: has_state(thanks, pyatspi.STATE_FOCUSED), 3)
    keys_to(main_id, "Return")
    box = wait_for(lambda: frame(app, "CMS Tovix", pyatspi.ROLE_ALERT))
    if not report(box is not None, "the message box is an alert named CMS Tovix"):
        return
    lines = box.description.split("\n")
    report(len(lines) == 3 and lines[0].startswith("Сказать спасибо") and
           re.fullmatch("R[0-9]{12}", lines[1]) is not None,
           "the alert's description is its text: %r" % box.description)
    check_title_bar(box, "CMS Tovix")
    ok = control(box, "OK", pyatspi.ROLE_PUSH_BUTTON)
    report(ok is not None and has_state(ok, pyatspi.STATE_FOCUSED), "OK has the focus")
    ids = xdotool("search", "--onlyvisible", "--name", "^CMS Tovix$").split()
    box_id = [i for i in ids if i != main_id]
    if box_id:
        keys_to(box_id[0], "Escape")
    report(wait_for(lambda: frame(app, "CMS Tovix", pyatspi.ROLE_ALERT) is None, 5),
           "Esc closes the message box")
    report(wait_for(lambda: has_state(thanks, pyatspi.STATE_FOCUSED), 5),
           "the focus is back on Спасибо!")


def check_windows(app):
    for title, opener_name, parent_title in WINDOWS:
        parent = frame(app, parent_title)
        opener = parent and control(parent, opener_name, pyatspi.ROLE_PUSH_BUTTON)
        if not report(opener is not None, "%s shows %s" % (parent_title, opener_name)):
            continue
        opener.queryComponent().grabFocus()
        wait_for(lambda: has_state(opener, pyatspi.STATE_FOCUSED), 3)
        keys_to(window_id(parent_title), "space")
        window = wait_for(lambda: frame(app, title))
        if not report(window is not None, "%s opens as a frame named by its caption" % title):
            continue
        check_title_bar(window, title)
        if title == "Наша кнопка":
            memo = control(window, "HTML-код кнопки для сайта")
            report(memo is not None and memo.getRole() == pyatspi.ROLE_TEXT and
                   has_state(memo, pyatspi.STATE_FOCUSED),
                   "the snippet box is named and has the focus")
        if title == "Что такое Tovix?":
            continue  # closed after its feature windows
        window_x = wait_for(lambda: window_id(title))
        keys_to(window_x, "Escape")
        report(wait_for(lambda: frame(app, title) is None and window_id(title) is None, 5),
               "Esc closes %s" % title)
        report(wait_for(lambda: has_state(opener, pyatspi.STATE_FOCUSED), 5),
               "the focus is back on %s in %s" % (opener_name, parent_title))
    keys_to(window_id("Что такое Tovix?"), "Escape")
    report(wait_for(lambda: window_id("Что такое Tovix?") is None, 5), "Esc closes the overview")
    report(not received(), "opening and closing the windows opened no page")


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


focus_events = []


def on_focus(event):
    if event.detail1:
        focus_events.append(event.source)


def open_menu(how):
    """The window menu opened by how(), as a screen reader finds it: menus
    are no children of the application, but their items take the focus."""
    how()
    time.sleep(0.5)
    pump_events()
    focus_events.clear()
    keys("Down")  # the first item that applies
    def item():
        pump_events()
        return next((f for f in reversed(focus_events)
                     if f.getRole() == pyatspi.ROLE_MENU_ITEM), None)
    found = wait_for(item, 5)
    return found.parent if found is not None else None


def geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=") for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def check_window_menu(main_id):
    keys_to(main_id)  # the main window active
    menu = open_menu(lambda: keys("alt+space"))
    if report(menu is not None, "Alt+Space opens the window menu"):
        items = [i.name for i in children(menu) if i.name]
        report(items == WINDOW_MENU, "the window menu offers %s" % items)
        enabled = [i.name for i in children(menu)
                   if i.name and has_state(i, pyatspi.STATE_ENABLED)]
        report(enabled == WINDOW_MENU[1:], "all but Восстановить apply: %s" % enabled)
        keys("Escape")
        time.sleep(0.3)
    report(not received(), "Alt+Space presses no button")

    # A right click on the caption, then Переместить and the arrow keys.
    x, y, width, _ = geometry(main_id)
    menu = open_menu(lambda: xdotool("mousemove", str(x + width // 2), str(y + 12),
                                     "click", "3"))
    if not report(menu is not None, "a right click on the caption opens the window menu"):
        return
    selected = [i.name for i in children(menu) if has_state(i, pyatspi.STATE_FOCUSED)]
    report(selected == ["Переместить"], "Down selects Переместить (%s)" % selected)
    before = geometry(main_id)
    keys("Return")
    keys("Right", "Right", "Down", "Return")
    after = wait_for(lambda: (lambda g: g if g != before else None)(geometry(main_id)), 5)
    report(after is not None and (after[0] - before[0], after[1] - before[1]) == (16, 8),
           "Переместить, Right Right Down Enter moves the window by 16, 8 (%s to %s)"
           % (before, after))


def check_type_to_find(app, main, main_id):
    forget_received()
    documa = control(main, "Докума")
    documa.queryComponent().grabFocus()
    wait_for(lambda: has_state(documa, pyatspi.STATE_FOCUSED), 3)
    time.sleep(1.2)  # no search running
    # "наша к" on Russian keys.
    keys_to(main_id, "Cyrillic_en", "Cyrillic_a", "Cyrillic_sha", "Cyrillic_a", "space",
            "Cyrillic_ka")
    found = focused(main)
    report(found is not None and found.name == "Наша кнопка",
           "typing наша к finds Наша кнопка (%s)" % (found.name if found else None))
    bar = next(c for c in children(main) if c.getLocalizedRoleName() in TITLE_BAR_NAMES)
    report("Наша кнопка" in bar.description and "наша к" in bar.description,
           "the title bar says what was typed and found: %r" % bar.description)
    report(not received(), "the space went to the search, not to a button")
    keys_to(main_id, "Return")
    report(wait_for(lambda: frame(app, "Наша кнопка")) is not None, "Enter then opens Наша кнопка")
    time.sleep(0.5)
    report(not received(), "no page was opened on the way (%s)" % received())
    keys_to(window_id("Наша кнопка"), "Escape")
    wait_for(lambda: window_id("Наша кнопка") is None, 5)


def main():
    empty = os.path.join(WORK, "empty")
    env = dict(os.environ, XDG_DATA_HOME=empty, XDG_DATA_DIRS=empty)
    launcher = subprocess.Popen([LAUNCHER], env=env, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(WORK, "stderr"), "w"))
    try:
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        app = wait_for(find_app, 20)
        if not report(app is not None, "the launcher is on the accessibility bus"):
            return
        main_id = wait_for(lambda: window_id("CMS Tovix"))
        main_window = check_main_window(app)
        if main_window is None or main_id is None:
            return
        check_tab_path(main_window, main_id)
        check_message_box(app, main_window, main_id)
        check_windows(app)
        check_window_menu(main_id)
        check_type_to_find(app, main_window, main_id)
        bar = next(c for c in children(main_window)
                   if c.getLocalizedRoleName() in TITLE_BAR_NAMES)
        press(control(bar, "Закрыть"))
        try:
            status = launcher.wait(10)
        except subprocess.TimeoutExpired:
            status = None
        report(status == 0, "Закрыть pressed through the title bar ends the program with 0")
    finally:
        if launcher.poll() is None:
            launcher.kill()
            launcher.wait()


main()
sys.exit(min(failures, 100))

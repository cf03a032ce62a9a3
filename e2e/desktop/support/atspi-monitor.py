#!/usr/bin/python3
"""Watches the accessibility bus as a screen reader does and prints one JSON line per event that would make one
speak: an alert or a block inserted into a live region, or the window's own notification shown ("announce"), and
the focus moving ("focus"). Reads
commands on stdin: "tree" prints every object of the program's page that says something (its name or its text),
with whether it lies inside a dialog or a live region ("tree")."""
import json
import sys
import threading

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402


def say(record):
    sys.stdout.write(json.dumps(record, ensure_ascii=False) + '\n')
    sys.stdout.flush()


def attributes(obj):
    try:
        return obj.get_attributes() or {}
    except GLib.Error:
        return {}


def text_of(obj, depth=0):
    """The text a screen reader reads for an inserted element: its name, else its text, else its children's."""
    try:
        name = obj.get_name() or ''
        if name:
            return name
        if 'Text' in (obj.get_interfaces() or []):
            value = Atspi.Text.get_text(obj, 0, -1) or ''
            if value.strip() and value.strip() != '\ufffc':
                return value.replace('\ufffc', ' ').strip()
        if depth > 4:
            return ''
        return ' '.join(filter(None, (text_of(obj.get_child_at_index(i), depth + 1) for i in range(obj.get_child_count())))).strip()
    except GLib.Error:
        return ''


def live_of(obj):
    for _ in range(8):
        if obj is None:
            return None
        attrs = attributes(obj)
        live = attrs.get('container-live') or attrs.get('live')
        if live and live != 'off':
            return live
        try:
            obj = obj.get_parent()
        except GLib.Error:
            return None
    return None


def role(obj):
    try:
        return obj.get_role_name()
    except GLib.Error:
        return ''


def kind_of(obj):
    """The role a screen reader acts on (Orca reads the role itself, not its name, which WebKitGTK words apart)."""
    try:
        return Atspi.role_get_name(obj.get_role()) or ''
    except GLib.Error:
        return ''


DEBUG = bool(__import__('os').environ.get('ATSPI_MONITOR_DEBUG'))


def on_children_changed(event):
    if DEBUG:
        say({'kind': 'debug', 'type': event.type, 'source': role(event.source), 'attrs': attributes(event.source),
             'child': role(event.any_data) if isinstance(event.any_data, Atspi.Accessible) else str(event.any_data)})
    if not event.type.endswith(':add'):
        return
    child = event.any_data
    if not isinstance(child, Atspi.Accessible):
        return
    if role(child) in ('alert', 'notification'):
        say({'kind': 'announce', 'politeness': 'assertive', 'role': role(child), 'text': text_of(child)})
        return
    live = live_of(event.source)
    if live:
        say({'kind': 'announce', 'politeness': live, 'role': role(child), 'text': text_of(child)})


def walk(obj, budget=4000):
    """Visits the tree as a screen reader does when it reads a page: WebKitGTK reports changes only of the
    objects a client has already met."""
    stack = [obj]
    while stack and budget > 0:
        node = stack.pop()
        if node is None:
            continue
        budget -= 1
        try:
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        except GLib.Error:
            pass


def document_of(obj):
    for _ in range(60):
        if obj is None or role(obj) in ('document web', 'frame'):
            return obj
        try:
            obj = obj.get_parent()
        except GLib.Error:
            return None
    return None


def on_focus(event):
    if event.detail1 != 1:
        return
    src = event.source
    say({'kind': 'focus', 'role': role(src), 'kind_of': kind_of(src), 'name': src.get_name() or ''})
    doc = document_of(src)
    if doc is not None:
        GLib.idle_add(lambda: walk(doc) and False)


def on_title(event):
    if role(event.source) == 'frame':
        say({'kind': 'frame', 'name': event.source.get_name() or ''})


def on_showing(event):
    # What Orca 43 reads from this program: a notification of the window itself being shown.
    if event.detail1 == 1 and role(event.source) == 'notification':
        say({'kind': 'announce', 'politeness': 'window', 'role': 'notification', 'text': text_of(event.source)})


def pages():
    """The web documents of every program on the bus (the test runs only ours)."""
    found = []
    desktop = Atspi.get_desktop(0)
    stack = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    budget = 20000
    while stack and budget > 0:
        node = stack.pop()
        budget -= 1
        if node is None:
            continue
        if role(node) == 'document web':
            found.append(node)
            continue
        try:
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        except GLib.Error:
            pass
    return found


def own_text(obj):
    """What the object itself says: its name, or its text without the placeholders of its children."""
    try:
        name = obj.get_name() or ''
        if 'Text' in (obj.get_interfaces() or []):
            value = (Atspi.Text.get_text(obj, 0, -1) or '').replace('\ufffc', ' ').strip()
            return ' '.join(filter(None, (name, value))).strip()
        return name.strip()
    except GLib.Error:
        return ''


def tree():
    """Every speaking object of the page as a screen reader's browse mode would reach it."""
    items = []
    for doc in pages():
        stack = [(doc, False, False)]
        budget = 8000
        while stack and budget > 0:
            node, in_dialog, in_live = stack.pop()
            budget -= 1
            if node is None:
                continue
            kind = role(node)
            attrs = attributes(node)
            in_dialog = in_dialog or kind in ('dialog', 'alert') or attrs.get('xml-roles') in ('dialog', 'alertdialog')
            in_live = in_live or kind in ('alert', 'notification', 'status', 'log') or (attrs.get('live') or 'off') != 'off'
            said = own_text(node) if node is not doc else ''
            if said:
                items.append({'role': kind, 'text': said[:200], 'dialog': in_dialog, 'live': in_live})
            try:
                children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
            except GLib.Error:
                children = []
            stack.extend((child, in_dialog, in_live) for child in reversed(children))
    say({'kind': 'tree', 'items': items})


def run(command):
    if command == 'tree':
        tree()
    say({'kind': 'ack', 'command': command})
    return False


def commands():
    for line in sys.stdin:
        GLib.idle_add(run, line.strip())
    GLib.idle_add(lambda: Atspi.event_quit() and False)


children = Atspi.EventListener.new(on_children_changed)
children.register('object:children-changed')
focus = Atspi.EventListener.new(on_focus)
focus.register('object:state-changed:focused')
showing = Atspi.EventListener.new(on_showing)
showing.register('object:state-changed:showing')
title = Atspi.EventListener.new(on_title)
title.register('object:property-change:accessible-name')
if DEBUG:
    def on_raw(event):
        say({'kind': 'raw', 'type': event.type, 'role': role(event.source), 'name': event.source.get_name() or '',
             'detail1': event.detail1, 'data': str(event.any_data)[:80]})
    raw = Atspi.EventListener.new(on_raw)
    for kind in ('object:state-changed:showing', 'object:property-change:accessible-description',
                 'object:property-change:accessible-name', 'object:announcement', 'object:text-changed:insert'):
        raw.register(kind)
threading.Thread(target=commands, daemon=True).start()
say({'kind': 'ready'})
Atspi.event_main()

"""What the clients of an X server ask of it about a few windows, what it
answers and which requests fail, in the server's own order: the RECORD
extension hands a recording client every core request as the server carries
it out. For a race between two clients over a window: which request met the
window gone, and what its client had read just before.

    trace = ProtocolTrace(display_name, {"mutter": window_of_mutter, "program": its_window})
    trace.watch(window)        # the requests on this window, on the windows named in
    ...                        # its _NET_WM_USER_TIME_WINDOW, and on those a client
    ...                        # asks the window manager the frame extents of
    lines = trace.stop()       # the decoded record, one line an element
"""
import struct
import threading

from Xlib.ext import record

import desktop

REQUESTS = {
    1: "CreateWindow", 2: "ChangeWindowAttributes", 3: "GetWindowAttributes", 4: "DestroyWindow",
    7: "ReparentWindow", 8: "MapWindow", 10: "UnmapWindow", 12: "ConfigureWindow", 14: "GetGeometry",
    15: "QueryTree", 18: "ChangeProperty", 19: "DeleteProperty", 20: "GetProperty",
    21: "ListProperties", 25: "SendEvent", 43: "GetInputFocus",
}
# Requests whose first argument is the window they act on.
ON_A_WINDOW = {1, 2, 3, 4, 7, 8, 10, 12, 14, 15, 18, 19, 20, 21, 25}
ERRORS = {3: "BadWindow", 4: "BadPixmap", 5: "BadAtom", 8: "BadMatch", 9: "BadDrawable"}
EVENT_MASK_BIT = 0x800  # CWEventMask among ChangeWindowAttributes' values
PROPERTY_CHANGE_MASK = 0x400000


class ProtocolTrace:
    def __init__(self, display_name, clients):
        """`clients`: a name for each client of interest, by one of its
        windows (its resource base is the window's id, its own bits cleared)."""
        self.control = desktop.connect(display_name)
        self.data = desktop.connect(display_name)
        if self.control is None or self.data is None or not self.control.has_extension("RECORD"):
            raise RuntimeError(f"no RECORD extension on {display_name}")
        mask = self.control.display.info.resource_id_mask
        self.names = {window & ~mask: name for name, window in clients.items()}
        self.watched = set()
        self.elements = []
        self.context = self.control.record_create_context(
            record.FromServerTime | record.FromClientTime | record.FromClientSequence,
            [record.AllClients],
            [{"core_requests": (1, 43), "core_replies": (20, 20), "ext_requests": (0, 0, 0, 0),
              "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0),
              "errors": (1, 17), "client_started": False, "client_died": False}])
        self.control.sync()
        self.thread = threading.Thread(target=self.receive, daemon=True)
        self.thread.start()

    def receive(self):
        self.data.record_enable_context(self.context, self.take)

    def take(self, reply):
        if reply.category in (record.FromClient, record.FromServer):
            self.elements.append((reply.category, reply.id_base, bytes(reply.data)))

    def watch(self, window):
        self.watched.add(window)

    def stop(self):
        """Ends the recording; returns the decoded lines."""
        self.control.record_disable_context(self.context)
        self.control.sync()
        self.thread.join(10)
        self.control.record_free_context(self.context)
        self.control.sync()
        lines = self.decode()
        self.control.close()
        self.data.close()
        return lines

    # ------------------------------------------------------------ decoding
    def atom(self, number):
        try:
            return self.control.get_atom_name(number)
        except Exception:
            return str(number)

    def client(self, base):
        return self.names.get(base, f"client 0x{base:x}")

    def decode(self):
        """One line an element of interest: the server's time in ms since
        the recording began, the client, the request's sequence number."""
        lines = []
        asked = {}  # (client, sequence & 0xffff) -> what a watched GetProperty asked
        names = {}  # (client, sequence & 0xffff) -> the request's name, for errors
        start = None
        for category, base, data in self.elements:
            for stamped in split(category, data):
                moment = struct.unpack_from("<I", stamped)[0]
                start = moment if start is None else start
                at = f"{moment - start:6d} ms"
                client = self.client(base)
                if category == record.FromClient:
                    sequence, request = struct.unpack_from("<I", stamped, 4)[0], stamped[8:]
                    names[(base, sequence & 0xFFFF)] = REQUESTS.get(request[0], f"request {request[0]}")
                    line = self.request_line(request, (base, sequence & 0xFFFF), asked)
                    if line:
                        lines.append(f"{at} {client} #{sequence} {line}")
                    continue
                element = stamped[4:]
                if element[0] == 0 and base in self.names:  # an error
                    code, sequence, resource = struct.unpack_from("<BHI", element, 1)
                    what = names.get((base, sequence), f"request {element[10]}")
                    lines.append(f"{at} {client} #{sequence}: {ERRORS.get(code, f'error {code}')} "
                                 f"for {what} on 0x{resource:x}")
                elif element[0] == 1 and (base, struct.unpack_from("<H", element, 2)[0]) in asked:
                    sequence = struct.unpack_from("<H", element, 2)[0]
                    lines.append(f"{at} {client} #{sequence}: {asked.pop((base, sequence))} "
                                 f"answered {self.property_value(element)}")
        return lines

    def request_line(self, request, key, asked):
        opcode = request[0]
        if opcode not in ON_A_WINDOW or len(request) < 8:
            return None
        window = struct.unpack_from("<I", request, 4)[0]
        name = REQUESTS.get(opcode, f"request {opcode}")
        if opcode in (18, 19, 20):
            prop = self.atom(struct.unpack_from("<I", request, 8)[0])
            if opcode == 18 and window in self.watched and prop == "_NET_WM_USER_TIME_WINDOW":
                self.watched.add(struct.unpack_from("<I", request, 24)[0])
            if window not in self.watched:
                return None
            if opcode == 20:
                asked[key] = f"GetProperty 0x{window:x} {prop}"
            if opcode == 18:
                value = struct.unpack_from("<I", request, 24)[0] if len(request) >= 28 else None
                return f"{name} 0x{window:x} {prop}" + (f" = 0x{value:x}" if value is not None else "")
            return f"{name} 0x{window:x} {prop}"
        if opcode == 25 and len(request) >= 44 and request[12] & 0x7F == 33:
            # A client message: a question to the window manager about a
            # window of the asking client's own is followed to its answer.
            about, kind = struct.unpack_from("<II", request, 16)
            if self.atom(kind) == "_NET_REQUEST_FRAME_EXTENTS":
                self.watched.add(about)
                return f"{name} {self.atom(kind)} for 0x{about:x}"
        if window not in self.watched:
            return None
        if opcode == 2:
            value_mask = struct.unpack_from("<I", request, 8)[0]
            if value_mask & EVENT_MASK_BIT:
                index = bin(value_mask & (EVENT_MASK_BIT - 1)).count("1")
                events = struct.unpack_from("<I", request, 12 + 4 * index)[0]
                what = "PropertyChange" if events == PROPERTY_CHANGE_MASK else f"0x{events:x}"
                return f"{name} 0x{window:x} event mask {what}"
        return f"{name} 0x{window:x}"

    def property_value(self, reply):
        fmt = reply[1]
        kind, _after, count = struct.unpack_from("<III", reply, 8)
        if kind == 0:
            return "nothing (no such property)"
        if fmt == 32 and count:
            values = struct.unpack_from(f"<{min(count, 4)}I", reply, 32)
            return f"{self.atom(kind)} " + " ".join(f"0x{v:x}" for v in values)
        return f"{self.atom(kind)}, {count} items"


def split(category, data):
    """The protocol elements in one recorded block, each after its server
    time (and a request after its sequence number too)."""
    at = 0
    while at < len(data):
        if category == record.FromClient:
            length = struct.unpack_from("<H", data, at + 10)[0] * 4
            if length == 0:  # a big request: its length follows
                length = struct.unpack_from("<I", data, at + 12)[0] * 4
            size = 8 + length
        elif data[at + 4] == 1:  # a reply
            size = 4 + 32 + struct.unpack_from("<I", data, at + 8)[0] * 4
        else:
            size = 4 + 32
        yield data[at:at + size]
        at += size

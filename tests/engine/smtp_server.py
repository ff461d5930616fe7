#!/usr/bin/python3
"""A loopback SMTP server for the e-mail tests, and the parser the tests read mail with.

Server:  smtp_server.py --dir DIR [--user NAME --password WORD] [--tls CERT KEY]
                        [--silent | --mute-after {data,message}]
    Listens on 127.0.0.1 on a free port and prints "PORT <n>" once it does. Every
    message is written to DIR/mail-<n>.json (see summary()) before the server answers
    250, so the file exists when the client learns the message was taken. With --user,
    AUTH LOGIN and PLAIN are offered (also without TLS) and only that login is accepted;
    with --tls, STARTTLS is offered with that certificate. A sender or recipient address
    that begins with "refused" is refused with 550 and the address in the answer. With
    --silent the server accepts connections and never answers at all. With --mute-after
    data it takes the message (its file is written) and never answers the final "." nor
    anything after it; with --mute-after message it answers the message and never answers
    the QUIT that follows.

Parser:  smtp_server.py --parse FILE
    Prints the summary of a MIME message file as JSON.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def summary(data):
    msg = email.message_from_bytes(data, policy=email.policy.default)
    defects = [str(d) for part in msg.walk() for d in part.defects]
    body = None
    attachments = []
    for part in msg.walk():
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode(),
            })
        elif body is None and part.get_content_type() == "text/plain":
            body = part.get_content()
    to = msg["to"]
    return {
        "ascii": all(b < 128 for b in data),
        "defects": defects,
        "header_names": list(msg.keys()),
        "subject": str(msg["subject"]) if msg["subject"] is not None else None,
        "from": str(msg["from"]) if msg["from"] is not None else None,
        "from_name": msg["from"].addresses[0].display_name if msg["from"] is not None else None,
        "from_address": msg["from"].addresses[0].addr_spec if msg["from"] is not None else None,
        "sender": str(msg["sender"]) if msg["sender"] is not None else None,
        "to": [{"name": a.display_name, "address": "%s@%s" % (a.username, a.domain)} for a in to.addresses] if to else [],
        "date": str(msg["date"]) if msg["date"] is not None else None,
        "message_id": str(msg["message-id"]) if msg["message-id"] is not None else None,
        "body": body,
        "attachments": attachments,
    }


async def never():
    await asyncio.Event().wait()


class Handler:
    def __init__(self, folder, mute_after=None):
        self.folder = folder
        self.count = 0
        self.mute_after = mute_after

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.startswith("refused"):
            return "550 5.7.1 <%s>: Sender address rejected" % address
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refused"):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        info = summary(envelope.original_content or envelope.content)
        info["mail_from"] = envelope.mail_from
        info["rcpt_tos"] = envelope.rcpt_tos
        info["auth"] = session.auth_data if session.authenticated else None
        target = os.path.join(self.folder, "mail-%d.json" % self.count)
        with open(target + ".tmp", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        os.replace(target + ".tmp", target)
        if self.mute_after == "data":
            await never()
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        if self.mute_after == "message":
            await never()
        return "221 Bye"


def authenticator_for(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        data = {"login": auth_data.login.decode(), "mechanism": mechanism} if ok else None
        return AuthResult(success=ok, auth_data=data, handled=False)
    return authenticate


class Silent(asyncio.Protocol):
    """Takes the connection and never says a word."""

    def connection_made(self, transport):
        self.transport = transport


def serve(args):
    if args.silent:
        loop = asyncio.new_event_loop()
        asyncio.set_event_loop(loop)
        server = loop.run_until_complete(loop.create_server(Silent, host="127.0.0.1", port=0))
        print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
        loop.run_forever()
        return
    context = None
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])
    handler = Handler(args.dir, args.mute_after)
    authenticator = authenticator_for(args.user, args.password or "") if args.user is not None else None

    def factory():
        return SMTP(handler, hostname="localhost", tls_context=context,
                    authenticator=authenticator, auth_require_tls=False)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


def main():
    logging.disable(logging.WARNING)
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--mute-after", choices=["data", "message"])
    parser.add_argument("--parse")
    args = parser.parse_args()
    if args.parse:
        with open(args.parse, "rb") as f:
            json.dump(summary(f.read()), sys.stdout, ensure_ascii=False)
        return
    serve(args)


if __name__ == "__main__":
    main()

-- The sharing service: sealed records relayed between the members of a share.
-- Everything the members send is sealed with the share's key on their devices;
-- this database only sees sealed text, member roles, sequence numbers and the
-- hashes of the tokens and invite secrets.
--
-- Deploy on any PostgREST host: run this file as the database owner. The ten
-- remote procedures live in the exposed schema "public", run as their owner
-- (security definer) and are the only thing the web role "anon" may call; the
-- tables sit in the private schema "brisel_share".
--
-- Errors are raised with a message "bri_..." that the program maps to its texts.

begin;

do $$ begin
  if not exists (select from pg_roles where rolname = 'anon') then
    create role anon nologin;
  end if;
end $$;

create schema if not exists brisel_share;
revoke all on schema brisel_share from public;

create table if not exists brisel_share.shares (
  id uuid primary key default gen_random_uuid(),
  kind text not null check (kind in ('note', 'list', 'item')),
  seq bigint not null default 0,
  ended boolean not null default false,
  created_at timestamptz not null default now()
);
-- Who made a share, as a hash of the caller's address (null on shares made before it was kept).
alter table brisel_share.shares add column if not exists caller bytea;
create index if not exists shares_made on brisel_share.shares (created_at);
create index if not exists shares_caller on brisel_share.shares (caller, created_at);

create table if not exists brisel_share.members (
  id uuid primary key default gen_random_uuid(),
  share_id uuid not null references brisel_share.shares (id) on delete cascade,
  token_hash bytea not null unique,
  name text not null,
  role text not null check (role in ('owner', 'edit', 'view')),
  state text not null default 'active' check (state in ('active', 'removed', 'left')),
  joined timestamptz not null default now()
);
create index if not exists members_share on brisel_share.members (share_id);

create table if not exists brisel_share.invites (
  id text primary key,
  share_id uuid not null references brisel_share.shares (id) on delete cascade,
  secret_hash bytea not null,
  role text not null check (role in ('edit', 'view')),
  preview text not null,
  state text not null default 'ok' check (state in ('ok', 'used', 'revoked')),
  expires timestamptz not null,
  created_at timestamptz not null default now()
);
create index if not exists invites_share on brisel_share.invites (share_id, created_at);

create table if not exists brisel_share.records (
  share_id uuid not null references brisel_share.shares (id) on delete cascade,
  rid text not null,
  data text not null,
  uat bigint not null,
  seq bigint not null,
  primary key (share_id, rid)
);
create index if not exists records_seq on brisel_share.records (share_id, seq);

-- Limits: sizes in characters, counts per share.
create or replace function brisel_share.lim(what text) returns bigint
language sql immutable as $$
  select case what
    when 'name' then 4000            -- a sealed display name
    when 'preview' then 20000        -- a sealed invitation preview
    when 'record' then 600000        -- one sealed record
    when 'push' then 400             -- records in one sync
    when 'records' then 20000        -- records of one share
    when 'bytes' then 200000000      -- sealed text of one share, all records together
    when 'page' then 500             -- records in one sync answer
    when 'page_bytes' then 4000000   -- sealed text in one sync answer (at least one record)
    when 'future' then 86400000      -- how far ahead of this clock a record time may be (ms)
    when 'creates_day' then 200      -- shares one caller makes in a day
    when 'creates_hour' then 20000   -- shares everyone together makes in an hour
    when 'members' then 50           -- people in one share, the owner included
    when 'open_invites' then 50      -- unused invitations of one share
    when 'invites_day' then 100      -- invitations one share makes in a day
    when 'poll' then 1000            -- shares in one poll
  end $$;

create or replace function brisel_share.hash(secret text) returns bytea
language sql immutable as $$ select sha256(convert_to(secret, 'UTF8')) $$;

create or replace function brisel_share.bad(ok boolean) returns void
language plpgsql as $$
begin
  if ok is not true then raise exception 'bri_bad'; end if;
end $$;

-- A credential: 32 random bytes as base64url text.
create or replace function brisel_share.check_token(t text) returns void
language sql as $$ select brisel_share.bad(t ~ '^[A-Za-z0-9_-]{40,100}$') $$;

create or replace function brisel_share.check_sealed(v text, max_len bigint) returns void
language sql as $$ select brisel_share.bad(v ~ '^1\.[A-Za-z0-9_-]+$' and length(v) <= max_len) $$;

-- The caller's membership of a share, or the error that says why there is none.
create or replace function brisel_share.member_of(p_share text, p_token text, lock_share boolean default false)
returns brisel_share.members
language plpgsql as $$
declare
  s brisel_share.shares;
  m brisel_share.members;
begin
  perform brisel_share.check_token(p_token);
  perform brisel_share.bad(p_share ~ '^[0-9a-f-]{36}$');
  if lock_share then
    select * into s from brisel_share.shares where id = p_share::uuid for update;
  else
    select * into s from brisel_share.shares where id = p_share::uuid;
  end if;
  if not found or s.ended then raise exception 'bri_gone'; end if;
  select * into m from brisel_share.members where token_hash = brisel_share.hash(p_token) and share_id = s.id;
  if not found or m.state <> 'active' then raise exception 'bri_removed'; end if;
  return m;
end $$;

create or replace function brisel_share.owner_of(p_share text, p_token text) returns brisel_share.members
language plpgsql as $$
declare m brisel_share.members;
begin
  m := brisel_share.member_of(p_share, p_token, true);
  if m.role <> 'owner' then raise exception 'bri_denied'; end if;
  return m;
end $$;

-- Marks a change of the share's members or invitations, so polls notice it.
create or replace function brisel_share.bump(p_share uuid) returns bigint
language sql as $$ update brisel_share.shares set seq = seq + 1 where id = p_share returning seq $$;

-- Who calls, as a hash of the address that the deployment's own proxy reports.
-- Every request header can be written by the caller, so only the one the
-- proxy sets counts: by default the last entry of x-forwarded-for (a proxy
-- appends the address it saw after whatever the caller sent). A deployment
-- whose proxy reports the address in another header names it in the setting
-- brisel.caller_header (see the README). A missing, empty or malformed
-- address counts as the proxy's own: such calls share one bound, never none.
create or replace function brisel_share.caller() returns bytea
language plpgsql stable as $$
declare
  header text := lower(trim(coalesce(current_setting('brisel.caller_header', true), '')));
  ip text;
begin
  if header = '' then header := 'x-forwarded-for'; end if;
  begin
    ip := nullif(current_setting('request.headers', true), '')::jsonb ->> header;
    ip := host(trim(regexp_replace(ip, '^.*,', ''))::inet);
  exception when others then
    ip := null;
  end;
  return brisel_share.hash(coalesce(ip, 'proxy'));
end $$;

create or replace function public.bri_share_create(p_kind text, p_token text, p_name text) returns text
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare
  sid uuid;
  who bytea := brisel_share.caller();
begin
  perform brisel_share.bad(p_kind in ('note', 'list', 'item'));
  perform brisel_share.check_token(p_token);
  perform brisel_share.check_sealed(p_name, brisel_share.lim('name'));
  -- Making shares is open to anyone with the publishable key: bound it per
  -- caller, and in total as a last guard.
  if (select count(*) from brisel_share.shares where caller = who and created_at > now() - interval '1 day')
     >= brisel_share.lim('creates_day') then
    raise exception 'bri_limit';
  end if;
  if (select count(*) from brisel_share.shares where created_at > now() - interval '1 hour')
     >= brisel_share.lim('creates_hour') then
    raise exception 'bri_limit';
  end if;
  insert into brisel_share.shares (kind, caller) values (p_kind, who) returning id into sid;
  insert into brisel_share.members (share_id, token_hash, name, role)
    values (sid, brisel_share.hash(p_token), p_name, 'owner');
  return sid::text;
exception when unique_violation then raise exception 'bri_bad';
end $$;

create or replace function public.bri_rename(p_share text, p_token text, p_name text) returns void
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare m brisel_share.members;
begin
  perform brisel_share.check_sealed(p_name, brisel_share.lim('name'));
  m := brisel_share.member_of(p_share, p_token, true);
  update brisel_share.members set name = p_name where id = m.id;
  perform brisel_share.bump(m.share_id);
end $$;

create or replace function public.bri_invite_create(p_share text, p_token text, p_invite text, p_secret text,
                                                    p_role text, p_preview text, p_days integer) returns void
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare m brisel_share.members;
begin
  perform brisel_share.bad(p_invite ~ '^[A-Za-z0-9]{10,16}$' and p_secret ~ '^[A-Za-z0-9_-]{16,80}$');
  perform brisel_share.bad(p_role in ('edit', 'view') and p_days between 1 and 30);
  perform brisel_share.check_sealed(p_preview, brisel_share.lim('preview'));
  m := brisel_share.owner_of(p_share, p_token);
  if (select count(*) from brisel_share.invites
      where share_id = m.share_id and created_at > now() - interval '1 day') >= brisel_share.lim('invites_day') then
    raise exception 'bri_limit';
  end if;
  if (select count(*) from brisel_share.invites
      where share_id = m.share_id and state = 'ok' and expires > now()) >= brisel_share.lim('open_invites') then
    raise exception 'bri_full';
  end if;
  insert into brisel_share.invites (id, share_id, secret_hash, role, preview, expires)
    values (p_invite, m.share_id, brisel_share.hash(p_secret), p_role, p_preview, now() + make_interval(days => p_days));
  perform brisel_share.bump(m.share_id);
exception when unique_violation then raise exception 'bri_bad';
end $$;

-- An invitation's state as the one who holds the link sees it.
create or replace function brisel_share.invite_state(i brisel_share.invites) returns text
language sql stable as $$
  select case when i.state = 'ok' and i.expires <= now() then 'expired' else i.state end $$;

create or replace function public.bri_invite_peek(p_invite text, p_secret text) returns jsonb
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare
  i brisel_share.invites;
  s brisel_share.shares;
begin
  perform brisel_share.bad(length(p_invite) <= 16 and length(p_secret) <= 80);
  select * into i from brisel_share.invites where id = p_invite;
  if found then select * into s from brisel_share.shares where id = i.share_id; end if;
  if i.id is null or s.ended or i.secret_hash <> brisel_share.hash(p_secret) then
    return jsonb_build_object('state', 'gone');
  end if;
  return jsonb_build_object('state', brisel_share.invite_state(i), 'kind', s.kind, 'role', i.role,
                            'expires', (extract(epoch from i.expires) * 1000)::bigint, 'preview', i.preview);
end $$;

create or replace function public.bri_invite_revoke(p_share text, p_token text, p_invite text) returns void
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare m brisel_share.members;
begin
  m := brisel_share.owner_of(p_share, p_token);
  update brisel_share.invites set state = 'revoked'
    where id = p_invite and share_id = m.share_id and state = 'ok';
  perform brisel_share.bump(m.share_id);
end $$;

create or replace function public.bri_join(p_invite text, p_secret text, p_token text, p_name text) returns jsonb
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare
  i brisel_share.invites;
  s brisel_share.shares;
begin
  perform brisel_share.check_token(p_token);
  perform brisel_share.check_sealed(p_name, brisel_share.lim('name'));
  perform brisel_share.bad(length(p_invite) <= 16 and length(p_secret) <= 80);
  -- The row lock makes an invitation good for exactly one person.
  select * into i from brisel_share.invites where id = p_invite for update;
  if not found or i.secret_hash <> brisel_share.hash(p_secret) then raise exception 'bri_gone'; end if;
  select * into s from brisel_share.shares where id = i.share_id for update;
  if s.ended then raise exception 'bri_gone'; end if;
  case brisel_share.invite_state(i)
    when 'used' then raise exception 'bri_used';
    when 'revoked' then raise exception 'bri_revoked';
    when 'expired' then raise exception 'bri_expired';
    else null;
  end case;
  if (select count(*) from brisel_share.members where share_id = s.id and state = 'active')
     >= brisel_share.lim('members') then
    raise exception 'bri_full';
  end if;
  insert into brisel_share.members (share_id, token_hash, name, role)
    values (s.id, brisel_share.hash(p_token), p_name, i.role);
  update brisel_share.invites set state = 'used' where id = i.id;
  perform brisel_share.bump(s.id);
  return jsonb_build_object('share', s.id::text, 'kind', s.kind, 'role', i.role);
exception when unique_violation then raise exception 'bri_bad';
end $$;

create or replace function public.bri_leave(p_share text, p_token text) returns void
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare m brisel_share.members;
begin
  m := brisel_share.member_of(p_share, p_token, true);
  if m.role = 'owner' then
    -- The share ends: what it held goes, the members learn it is gone.
    update brisel_share.shares set ended = true, seq = seq + 1 where id = m.share_id;
    delete from brisel_share.records where share_id = m.share_id;
    delete from brisel_share.invites where share_id = m.share_id;
  else
    update brisel_share.members set state = 'left' where id = m.id;
    perform brisel_share.bump(m.share_id);
  end if;
end $$;

create or replace function public.bri_member_set(p_share text, p_token text, p_member text, p_role text)
returns void
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare m brisel_share.members;
begin
  perform brisel_share.bad(p_role in ('edit', 'view', 'removed') and p_member ~ '^[0-9a-f-]{36}$');
  m := brisel_share.owner_of(p_share, p_token);
  if p_role = 'removed' then
    update brisel_share.members set state = 'removed'
      where id = p_member::uuid and share_id = m.share_id and role <> 'owner' and state = 'active';
  else
    update brisel_share.members set role = p_role
      where id = p_member::uuid and share_id = m.share_id and role <> 'owner' and state = 'active';
  end if;
  if not found then raise exception 'bri_bad'; end if;
  perform brisel_share.bump(m.share_id);
end $$;

-- Pushes records and answers those changed since p_since, a page at a time.
-- Each record taken gets a sequence number of its own, so a page can end after
-- any record: the answer's "seq" is where the page ends, and "more" says that
-- records follow. A client that knows nothing of pages keeps "seq" as its next
-- p_since and, since the share's sequence (bri_poll) is still larger, comes
-- back for the rest on its next poll. "kept" lists the pushed records the
-- service did not take, with the time of the copy it holds.
create or replace function public.bri_sync(p_share text, p_token text, p_since bigint, p_push jsonb) returns jsonb
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare
  m brisel_share.members;
  cur bigint;
  first_seq bigint;
  r jsonb;
  at bigint;
  -- A record time may run at most this far ahead of this clock: a device whose
  -- clock runs ahead would otherwise stamp copies nothing could ever replace.
  cap bigint := (extract(epoch from clock_timestamp()) * 1000)::bigint + brisel_share.lim('future');
  over_seq bigint;
  cut bigint;
  more boolean := false;
  kept jsonb := '[]';
begin
  perform brisel_share.bad(p_since >= 0 and jsonb_typeof(coalesce(p_push, '[]')) = 'array');
  perform brisel_share.bad(jsonb_array_length(coalesce(p_push, '[]')) <= brisel_share.lim('push'));
  m := brisel_share.member_of(p_share, p_token, true);
  if jsonb_array_length(coalesce(p_push, '[]')) > 0 then
    if m.role = 'view' then raise exception 'bri_denied'; end if;
    select seq into cur from brisel_share.shares where id = m.share_id;
    first_seq := cur;
    for r in select value from jsonb_array_elements(p_push) loop
      perform brisel_share.bad(jsonb_typeof(r) = 'object' and jsonb_typeof(r -> 'rid') = 'string'
                               and jsonb_typeof(r -> 'data') = 'string' and jsonb_typeof(r -> 'uat') = 'number');
      perform brisel_share.bad((r ->> 'rid') ~ '^(n|t|l|i:[A-Za-z0-9_-]{1,64})$');
      perform brisel_share.check_sealed(r ->> 'data', brisel_share.lim('record'));
      at := greatest(0, least((r ->> 'uat')::numeric, cap))::bigint;
      -- The newest copy of a record wins; an older one pushed late is dropped.
      -- A copy stored beyond the allowance (before times were bounded) gives way.
      insert into brisel_share.records as old (share_id, rid, data, uat, seq)
        values (m.share_id, r ->> 'rid', r ->> 'data', at, cur + 1)
        on conflict (share_id, rid) do update set data = excluded.data, uat = excluded.uat, seq = excluded.seq
          where old.uat < excluded.uat or old.uat > cap;
      if found then
        cur := cur + 1;
      else
        -- Not taken: say what the service holds, so the sender can tell its
        -- edit apart from one it never saw and, if it saw it, stamp past it.
        kept := kept || jsonb_build_array(jsonb_build_object('rid', r ->> 'rid', 'uat',
                  (select uat from brisel_share.records where share_id = m.share_id and rid = r ->> 'rid')));
      end if;
    end loop;
    if cur > first_seq then
      if (select count(*) from brisel_share.records where share_id = m.share_id) > brisel_share.lim('records')
         or (select sum(octet_length(data)) from brisel_share.records where share_id = m.share_id)
            > brisel_share.lim('bytes') then
        raise exception 'bri_full';
      end if;
      update brisel_share.shares set seq = cur where id = m.share_id;
    end if;
  end if;
  -- Where the page ends: before the first record past either bound (the first
  -- record always goes), never inside a group of records sharing a number.
  select x.seq into over_seq
    from (select seq, row_number() over w as n, sum(octet_length(data)) over w as total
            from brisel_share.records where share_id = m.share_id and seq > p_since
          window w as (order by seq, rid)) x
   where x.n > 1 and (x.n > brisel_share.lim('page') or x.total > brisel_share.lim('page_bytes'))
   order by x.n limit 1;
  if found then
    cut := coalesce((select max(seq) from brisel_share.records
                      where share_id = m.share_id and seq > p_since and seq < over_seq), over_seq);
    more := exists (select from brisel_share.records where share_id = m.share_id and seq > cut);
  end if;
  if not more then cut := (select seq from brisel_share.shares where id = m.share_id); end if;
  return jsonb_build_object(
    'records', coalesce((select jsonb_agg(jsonb_build_object('rid', rid, 'data', data, 'uat', uat) order by seq, rid)
                         from brisel_share.records where share_id = m.share_id and seq > p_since and seq <= cut), '[]'),
    'seq', cut,
    'more', more,
    'kept', kept,
    'members', (select jsonb_agg(jsonb_build_object('id', x.id::text, 'name', x.name, 'role', x.role,
                                                    'joined', (extract(epoch from x.joined) * 1000)::bigint,
                                                    'me', x.id = m.id) order by x.joined)
                from brisel_share.members x where x.share_id = m.share_id and x.state = 'active'),
    'invites', case when m.role = 'owner' then
                 coalesce((select jsonb_agg(jsonb_build_object('id', i.id, 'state', brisel_share.invite_state(i),
                                                               'role', i.role,
                                                               'expires', (extract(epoch from i.expires) * 1000)::bigint))
                           from brisel_share.invites i where i.share_id = m.share_id), '[]')
               else '[]' end,
    'role', m.role);
end $$;

create or replace function public.bri_poll(p jsonb) returns jsonb
language plpgsql security definer set search_path = pg_catalog, brisel_share as $$
declare
  e jsonb;
  s brisel_share.shares;
  m brisel_share.members;
  out jsonb := '{}';
begin
  perform brisel_share.bad(jsonb_typeof(p) = 'array' and jsonb_array_length(p) <= brisel_share.lim('poll'));
  for e in select value from jsonb_array_elements(p) loop
    perform brisel_share.bad(jsonb_typeof(e) = 'object' and (e ->> 's') ~ '^[0-9a-f-]{36}$'
                             and (e ->> 't') ~ '^[A-Za-z0-9_-]{40,100}$');
    select * into s from brisel_share.shares where id = (e ->> 's')::uuid;
    if not found or s.ended then
      out := out || jsonb_build_object(e ->> 's', 'gone');
      continue;
    end if;
    select * into m from brisel_share.members where token_hash = brisel_share.hash(e ->> 't') and share_id = s.id;
    if not found or m.state <> 'active' then
      out := out || jsonb_build_object(e ->> 's', 'removed');
    else
      out := out || jsonb_build_object(e ->> 's', s.seq);
    end if;
  end loop;
  return out;
end $$;

-- Only the ten procedures are open to the web role.
revoke all on all tables in schema brisel_share from public, anon;
revoke all on all functions in schema brisel_share from public, anon;
do $$
declare f text;
begin
  foreach f in array array[
    'bri_share_create(text,text,text)', 'bri_rename(text,text,text)',
    'bri_invite_create(text,text,text,text,text,text,integer)', 'bri_invite_peek(text,text)',
    'bri_invite_revoke(text,text,text)', 'bri_join(text,text,text,text)', 'bri_leave(text,text)',
    'bri_member_set(text,text,text,text)', 'bri_sync(text,text,bigint,jsonb)', 'bri_poll(jsonb)'] loop
    execute format('revoke all on function public.%s from public', f);
    execute format('grant execute on function public.%s to anon', f);
  end loop;
end $$;
grant usage on schema public to anon;

commit;
